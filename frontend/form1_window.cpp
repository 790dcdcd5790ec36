#include "form1_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <exception>

#include "drawing.h"
#include "fatal_error.h"
#include "fonts.h"
#include "key_mapping.h"
#include "name_box.h"
#include "panel_widget.h"

namespace platebreak::frontend {

namespace {

// The playfield, the window's client area, in twips.
constexpr float kClientWidth = 9465;
constexpr float kClientHeight = 6435;

const QColor kWindowGround(255, 255, 255);
// A picture box without a colour of its own takes the classic scheme's grey.
const QColor kDefaultPanelGround(192, 192, 192);
const QColor kRankPanelGround(255, 255, 255);
const QColor kTextBoxGround(255, 255, 255);
const QColor kDefaultText = toQColor(kDefaultTextColour);

// A fixed single frame with a title bar, the system menu, minimise and close;
// no maximise, since the window keeps its size.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

QPushButton* makeButton(const CommandButton& model, PanelWidget* panel) {
  auto* button = new QPushButton(QString::fromStdString(model.Caption), panel);
  button->setGeometry(QRect(panel->childPlace(model.Left, model.Top),
                            pixelRect(model.Left, model.Top, model.Width, model.Height).size()));
  button->setFont(fontFor(model.font));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, kDefaultText);
  button->setPalette(palette);
  button->setFocusPolicy(Qt::StrongFocus);
  // Outside a dialog Qt's buttons ignore Enter unless they are auto-default;
  // none of them is the window's default button.
  button->setAutoDefault(true);
  button->setDefault(false);
  return button;
}

}  // namespace

Form1Window::Form1Window(Form1& form, const Pictures& pictures, Hooks hooks, QWidget* parent)
    : QWidget(parent, kWindowFlags), form_(form), pictures_(pictures), hooks_(std::move(hooks)) {
  if (!hooks_.reportError) hooks_.reportError = reportFatalError;
  if (!hooks_.exit) hooks_.exit = [](int status) { QCoreApplication::exit(status); };

  setWindowTitle(QStringLiteral("Form1"));
  setWindowIcon(pictures_.icon());
  setFixedSize(toPixels(kClientWidth), toPixels(kClientHeight));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  createWidgets();
  syncWidgets();

  // The outer frame's corner at the screen's top-left corner. Only a place
  // set before the native window exists reaches the window manager as the
  // program's own (a move to where the window already stands sends nothing),
  // and a top-level widget's place is that of its frame.
  move(screen()->geometry().topLeft());
  // The window's own native window sees each key once, before the focused
  // widget: that is where the window's key handlers run.
  create();
  windowHandle()->installEventFilter(this);

  connect(qApp, &QApplication::focusChanged, this, [this] { readFocus(); });

  // Both timers run from the moment the window exists; their first events
  // can only come once the event loop runs, after the Load handler.
  timer1_.setTimerType(Qt::PreciseTimer);
  timer1_.setInterval(form_.Timer1.Interval);
  connect(&timer1_, &QTimer::timeout, this, [this] { dispatch([this] { form_.Timer1_Timer(); }, Refresh::Soon); });
  timer2_.setTimerType(Qt::PreciseTimer);
  timer2_.setInterval(form_.Timer2.Interval);
  connect(&timer2_, &QTimer::timeout, this, [this] { dispatch([this] { form_.Timer2_Timer(); }, Refresh::Soon); });
  timer1_.start();
  timer2_.start();
}

Form1Window::~Form1Window() {
  // The children go before QObject drops the connections, and their going
  // moves the focus: no handler and no model write may follow.
  finished_ = true;
  timer1_.stop();
  timer2_.stop();
  disconnect(qApp, nullptr, this, nullptr);
  if (QWindow* handle = windowHandle()) handle->removeEventFilter(this);
}

void Form1Window::createWidgets() {
  picture1_ = new PanelWidget(form_.Picture1, pictures_.image(form_.Picture1.picture), kDefaultPanelGround, {},
                              this);

  text1_ = new NameBox(picture1_);
  text1_->setGeometry(QRect(picture1_->childPlace(form_.Text1.Left, form_.Text1.Top),
                            pixelRect(0, 0, form_.Text1.Width, form_.Text1.Height).size()));
  text1_->setFont(fontFor(form_.Text1.font));
  QPalette palette = text1_->palette();
  palette.setColor(QPalette::Base, kTextBoxGround);
  palette.setColor(QPalette::Text, kDefaultText);
  text1_->setPalette(palette);
  text1_->setText(QString::fromStdString(form_.Text1.Text));
  text1_->setKeyHandler([this](QKeyEvent* event) { onText1Key(*event); });
  connect(text1_, &QLineEdit::textChanged, this, [this](const QString& text) { form_.Text1.Text = text.toStdString(); });

  command1_ = makeButton(form_.Command1, picture1_);
  connect(command1_, &QPushButton::clicked, this, [this] { dispatch([this] { form_.Command1_Click(); }); });

  picture2_ = new PanelWidget(form_.Picture2, pictures_.image(form_.Picture2.picture), kRankPanelGround,
                              form_.Label5, this);
  command2_ = makeButton(form_.Command2, picture2_);
  connect(command2_, &QPushButton::clicked, this, [this] { dispatch([this] { form_.Command2_Click(); }); });
  command3_ = makeButton(form_.Command3, picture2_);
  connect(command3_, &QPushButton::clicked, this, [this] { dispatch([this] { form_.Command3_Click(); }); });

  // The ranking panel lies in front of the name entry panel; within the
  // ranking panel END lies in front of START.
  picture1_->raise();
  picture2_->raise();

  setTabOrder(picture1_, text1_);
  setTabOrder(text1_, command1_);
  setTabOrder(command1_, picture2_);
  setTabOrder(picture2_, command2_);
  setTabOrder(command2_, command3_);
}

QWidget* Form1Window::widgetFor(Focus control) const {
  switch (control) {
    case Focus::Picture1: return picture1_;
    case Focus::Text1: return text1_;
    case Focus::Command1: return command1_;
    case Focus::Picture2: return picture2_;
    case Focus::Command2: return command2_;
    case Focus::Command3: return command3_;
    case Focus::None: break;
  }
  return nullptr;
}

Focus Form1Window::controlFor(const QWidget* widget) const {
  for (const Focus control : {Focus::Picture1, Focus::Text1, Focus::Command1, Focus::Picture2, Focus::Command2,
                              Focus::Command3}) {
    if (widget != nullptr && widgetFor(control) == widget) return control;
  }
  return Focus::None;
}

void Form1Window::load() {
  dispatch([this] { form_.Form1_Load(); });
}

void Form1Window::end() { finish(0); }

void Form1Window::dispatch(const std::function<void()>& handler, Refresh refresh) {
  if (finished_) return;
  try {
    handler();
  } catch (const std::exception& error) {
    // The message shows over what the handler had reached when it failed (a
    // panel it had hidden is gone), painted whole before the message box
    // takes over the event loop.
    syncWidgets();
    changedRegion();
    repaint();
    fail(QString::fromUtf8(error.what()));
    return;
  }
  if (finished_) return;  // the handler ended the program
  syncWidgets();
  // Only what changed: a tick moves a few small plates, and the rest of the
  // playfield need not be painted and sent to the screen again.
  const QRegion changed = changedRegion();
  if (changed.isEmpty()) return;
  if (refresh == Refresh::AtOnce) {
    repaint(changed);
  } else {
    update(changed);
  }
}

std::array<Form1Window::Painted, Form1Window::kPainted> Form1Window::playfield() const {
  const Form1& f = form_;
  return {&f.Image1[0], &f.Image1[1], &f.Image1[2], &f.Image1[3], &f.Image1[4], &f.Image2,  &f.Image3,
          &f.Image1[5], &f.Image1[7], &f.Image1[8], &f.Image1[6], &f.Label1,    &f.Image4,  &f.Image5,
          &f.Label2,    &f.Label3,    &f.Label4,    &f.Label6};
}

std::vector<Form1Window::Look> Form1Window::looks() const {
  std::vector<Look> result;
  result.reserve(kPainted);
  for (const Painted& control : playfield()) {
    if (const auto* image = std::get_if<const Image*>(&control)) {
      result.push_back({imageRect(**image), (*image)->Visible, (*image)->picture, {}, 0});
    } else {
      const Label& label = *std::get<const Label*>(control);
      result.push_back({labelRect(label), label.Visible, Picture::None, label.Caption, label.ForeColor});
    }
  }
  return result;
}

QRegion Form1Window::changedRegion() {
  std::vector<Look> now = looks();
  QRegion changed;
  if (now.size() != drawn_.size()) {
    changed = rect();
  } else {
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == drawn_[i]) continue;
      if (drawn_[i].visible) changed += drawn_[i].rect;
      if (now[i].visible) changed += now[i].rect;
    }
  }
  drawn_ = std::move(now);
  return changed & rect();
}

void Form1Window::finish(int status) {
  if (finished_) return;
  finished_ = true;
  exitStatus_ = status;
  timer1_.stop();
  timer2_.stop();
  hooks_.exit(status);
}

void Form1Window::fail(const QString& message) {
  if (finished_) return;
  // Nothing may run while the message shows.
  finished_ = true;
  exitStatus_ = 1;
  timer1_.stop();
  timer2_.stop();
  hooks_.reportError(message);
  hooks_.exit(1);
}

void Form1Window::syncWidgets() {
  const bool focusRequested = form_.focusRequests != focusRequestsDone_;
  const Focus target = form_.focus;  // hiding a focused widget below rewrites form_.focus
  focusRequestsDone_ = form_.focusRequests;

  // Hide before showing, so that a panel that hides with the focus inside
  // cannot hand it on to the panel being shown.
  const struct {
    QWidget* widget;
    bool visible;
  } widgets[] = {
      {picture1_, form_.Picture1.Visible}, {picture2_, form_.Picture2.Visible}, {text1_, form_.Text1.Visible},
      {command1_, form_.Command1.Visible}, {command2_, form_.Command2.Visible}, {command3_, form_.Command3.Visible},
  };
  for (const auto& w : widgets) {
    if (!w.visible) w.widget->setVisible(false);
  }
  for (const auto& w : widgets) {
    if (w.visible) w.widget->setVisible(true);
  }
  // When a panel hides with the focus inside and no shown control can take
  // it, Qt leaves the focus, and with it the keys, on the hidden control.
  if (QWidget* focused = focusWidget(); focused != nullptr && !focused->isVisibleTo(this)) focused->clearFocus();

  command1_->setText(QString::fromStdString(form_.Command1.Caption));
  command2_->setText(QString::fromStdString(form_.Command2.Caption));
  command3_->setText(QString::fromStdString(form_.Command3.Caption));

  if (focusRequested) {
    if (QWidget* widget = widgetFor(target)) {
      widget->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* focused = focusWidget()) {
      focused->clearFocus();
    }
  }
  readFocus();
}

void Form1Window::readFocus() {
  if (finished_) return;
  // The window's own focus child, which keeps its place while another window
  // is active; a hidden one no longer counts.
  const QWidget* focused = focusWidget();
  form_.focus = (focused != nullptr && focused->isVisibleTo(this)) ? controlFor(focused) : Focus::None;
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
    onWindowKey(*static_cast<QKeyEvent*>(event));
  }
  return false;  // the focused widget gets every key unchanged
}

void Form1Window::onWindowKey(const QKeyEvent& event) {
  const KeyCodes codes = mapKey(event.key(), event.modifiers(), event.text());
  if (codes.keyCode != 0) {
    dispatch([&] {
      std::int16_t keyCode = codes.keyCode;
      form_.Form1_KeyDown(keyCode, codes.shift);
    });
  }
  for (const std::int16_t character : codes.characters) {
    dispatch([&] {
      std::int16_t keyAscii = character;
      form_.Form1_KeyPress(keyAscii);
    });
  }
}

void Form1Window::onText1Key(const QKeyEvent& event) {
  for (const std::int16_t character : characterCodes(event.text())) {
    dispatch([&] {
      std::int16_t keyAscii = character;
      form_.Text1_KeyPress(keyAscii);
    });
  }
}

void Form1Window::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& dirty = event->region();
  for (const QRect& r : dirty) painter.fillRect(r, kWindowGround);
  // Back to front. Pictures are opaque, so each hides what lies behind it.
  const auto painted = playfield();
  for (std::size_t i = 0; i < painted.size(); ++i) {
    if (const auto* image = std::get_if<const Image*>(&painted[i])) {
      const QRect place = imageRect(**image);
      if ((*image)->Visible && dirty.intersects(place)) painter.drawImage(place.topLeft(), pictures_.image((*image)->picture));
    } else {
      const Label& label = *std::get<const Label*>(painted[i]);
      if (label.Visible && dirty.intersects(labelRect(label))) labelTexts_[i].draw(painter, label);
    }
  }
}

void Form1Window::closeEvent(QCloseEvent* event) {
  // Closing ends the program and runs no handler: nothing is written.
  finish(0);
  event->accept();
}

}  // namespace platebreak::frontend
