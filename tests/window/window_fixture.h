// A Form1Window on a fake platform, over pictures of one flat colour each so
// that a grabbed image tells which control lies in front, and started with
// the default rank.txt among the fake platform's files.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "fake_platform.h"
#include "form1.h"
#include "form1_window.h"
#include "name_box.h"
#include "panel_widget.h"
#include "game_fixture.h"
#include "pictures.h"

namespace platebreak::testing {

using frontend::Form1Window;
using frontend::Pictures;

// The flat colour each test picture is drawn in.
inline QColor testColour(Picture picture) {
  switch (picture) {
    case Picture::Plate: return {1, 2, 200};
    case Picture::Stone: return {200, 1, 2};
    case Picture::Crack1: return {3, 150, 4};
    case Picture::Crack2: return {5, 6, 150};
    case Picture::Crack3: return {150, 7, 150};
    case Picture::NamePanel: return {250, 200, 10};
    case Picture::RankPanel: return {10, 200, 250};
    case Picture::None: break;
  }
  return {};
}

inline constexpr Picture kTestPictures[] = {Picture::Plate,  Picture::Stone,     Picture::Crack1,   Picture::Crack2,
                                            Picture::Crack3, Picture::NamePanel, Picture::RankPanel};

// Writes every picture the window loads into `directory`; `skip` is left out.
inline void writeTestPictures(const QString& directory, const QString& skip = {}) {
  for (const Picture picture : kTestPictures) {
    if (Pictures::fileName(picture) == skip) continue;
    const PixelSize size = pictureSize(picture);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(testColour(picture));
    image.save(directory + "/" + Pictures::fileName(picture));
  }
  for (const int side : {32, 16}) {
    const QString name = QStringLiteral("icon%1.png").arg(side);
    if (name == skip) continue;
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.save(directory + "/" + name);
  }
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pictureFolder_ = new QTemporaryDir;
    writeTestPictures(pictureFolder_->path());
    pictures_ = new Pictures(Pictures::load(pictureFolder_->path()));
  }
  static void TearDownTestSuite() {
    delete pictures_;
    delete pictureFolder_;
  }

  void SetUp() override {
    platform.files["rank.txt"] = kDefaultRankFile;
    createWindow();
  }

  void createWindow() {
    Form1Window::Hooks hooks;
    hooks.reportError = [this](const QString& message) {
      if (whenReported) whenReported();
      errors.push_back(message);
    };
    hooks.exit = [this](int status) { exits.push_back(status); };
    window = std::make_unique<Form1Window>(form, *pictures_, hooks);
  }

  // Start-up as the program does it, with the timers held so that nothing
  // moves between a key and its check.
  void start() {
    window->timer1().stop();
    window->timer2().stop();
    window->load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Runs a change of the model as a handler would, and brings the window up
  // to date.
  template <typename F>
  void change(F&& f) {
    window->dispatch(std::forward<F>(f));
  }

  // Sends a key to the window's native window, the way the platform does.
  void keyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat) {
    qt_handleKeyEvent(window->windowHandle(), type, key, modifiers, text, repeat, 1);
    QCoreApplication::processEvents();
  }
  void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}, bool repeat = false) {
    keyEvent(QEvent::KeyPress, key, modifiers, text, repeat);
  }
  void release(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    keyEvent(QEvent::KeyRelease, key, modifiers, text, false);
  }
  void type(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    press(key, modifiers, text);
    release(key, modifiers, text);
  }
  void typeText(const QString& text) {
    for (const QChar c : text) {
      const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
      type(key, {}, QString(c));
    }
  }

  QImage grab() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The window's backing store, as it was last painted and sent to the screen.
  QImage onScreen() const {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  static int countPixels(const QImage& image, const QRect& area, const QColor& colour) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += (image.pixelColor(x, y) == colour);
    }
    return n;
  }

  FakePlatform platform;
  Form1 form{platform};
  std::vector<QString> errors;
  // Runs as an error is reported, where the message box would show.
  std::function<void()> whenReported;
  std::vector<int> exits;
  std::unique_ptr<Form1Window> window;

  static inline QTemporaryDir* pictureFolder_ = nullptr;
  static inline Pictures* pictures_ = nullptr;
};

}  // namespace platebreak::testing
