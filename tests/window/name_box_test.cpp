// The name box keeps every character of a name on one line.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <cstring>

#include "name_box.h"

namespace platebreak::testing {
namespace {

using frontend::NameBox;

// Each case pastes between the x and the y of "xy", so both the text before the paste and the text
// after it are checked. "AB\r\nCD" gives two blanks, one for the carriage return and one for the
// line feed.
TEST(NameBoxTest, APastedLineBreakOrTabBecomesABlankAndTheCursorFollowsThePaste) {
  struct Case {
    const char* pasted;
    const char* text;
  };
  const Case cases[] = {
      {"AB\r\nCD", "xAB  CDy"}, {"A\tB", "xA By"}, {"\n", "x y"}, {"plain", "xplainy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    NameBox box;
    box.setText("xy");
    box.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    box.paste();
    EXPECT_EQ(box.text(), QString::fromUtf8(c.text));
    // One character goes in for each one pasted, and the samples are plain ASCII, so bytes equal
    // characters: for "AB\r\nCD" the cursor ends at 1 + 6 = 7.
    EXPECT_EQ(box.cursorPosition(), 1 + static_cast<int>(std::strlen(c.pasted)));
  }
}

TEST(NameBoxTest, ALongNameIsNeverCut) {
  NameBox box;
  const QString name(100000, QChar(u'N'));
  // 100000 lies well above 32767, the default maximum length of a QLineEdit.
  box.setText(name);
  EXPECT_EQ(box.text().size(), 100000);
  box.end(false);
  box.insert("Z");
  EXPECT_EQ(box.text().size(), 100001);
}

}  // namespace
}  // namespace platebreak::testing
