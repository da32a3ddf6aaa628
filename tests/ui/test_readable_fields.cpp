// Fields a seller can read (colour swatches, named built-in pictures, the start of a long
// address) and the generator forms that come back as they were left.
#include <QAction>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include "app/main_window.h"
#include "core/settings.h"
#include "core/ui/readable_fields.h"
#include "core/ui/remembered_inputs.h"
#include "core/ui/tool_window.h"
#include "core/ui/user_settings.h"
#include "tests/support/recording_services.h"
#include "tests/support/window_driver.h"

using namespace velmora;

namespace {

QAction* marker(QLineEdit* field) {
  for (QAction* a : field->actions())
    if (a->isVisible()) return a;
  return nullptr;
}

// Keeps the rows in display order, so one comparison checks the number of rows, their order and
// their wording.
QStringList rows(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Takes only labels directly inside the field. isHidden() asks about the label's own state, so the
// answer does not depend on whether the field's window is on screen.
QLabel* nameLabel(QLineEdit* field) {
  for (QLabel* l : field->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (!l->isHidden()) return l;
  return nullptr;
}

// The same value goes into the settings and into the fields. With the setting in place it gets the
// arrow's own name; in the list test, which sets nothing, it is just a numbered picture.
const char* const kArrow =
    "data:image/svg+xml;base64,PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSI0IiBoZWlnaHQ9IjQiPjxyZWN0IHdpZHRoPSI0IiBoZWlnaHQ9IjQiIGZpbGw9InJlZCIvPjwvc3ZnPg==";

// The smallest window that has a colour button paired with a field. Both widgets are children of
// the window, so Qt deletes them with it.
class PickerWindow : public ui::ToolWindow {
 public:
  PickerWindow() {
    colour = new QLineEdit(this);
    picker = new QPushButton(QStringLiteral("选色"), this);
    pairColourPicker(picker, colour);
  }
  QLineEdit* colour;
  QPushButton* picker;
};

}  // namespace

class ReadableFieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Forms left by an earlier run must not fill in the windows opened here.
    QDir(ui::userSettingsFolder()).removeRecursively();
  }

  void swatchFollowsTheText() {
    QLineEdit field;
    ui::makeReadable(&field);
    ui::makeReadable(&field);  // a second call adds nothing
    // The one action exists even while the field is empty, which is why marker() tests visibility
    // and not mere presence.
    QCOMPARE(field.actions().size(), 1);
    struct Case {
      const char* text;
      bool swatch;
    };
    // Three or six hex digits after the # count, in either letter case and with spaces around
    // them. Five digits, a colour word, an empty text and the letter g do not. The field is
    // reused, so going from " #112233 " to "#12345" also checks that a swatch already shown goes
    // away.
    const Case cases[] = {{"#ff6600", true}, {"#F60", true}, {" #112233 ", true}, {"#12345", false},
                          {"red", false},    {"", false},    {"#ggg", false}};
    for (const Case& c : cases) {
      field.setText(QString::fromUtf8(c.text));
      QCOMPARE(marker(&field) != nullptr, c.swatch);
    }
  }

  void pickerKeepsItsCaptionReadable() {
    test::ScopedRecorder rec;
    PickerWindow w;
    // The answer has to be queued before the click, because the click is what asks for a colour.
    rec->colourAnswers.enqueue(QColor(0x10, 0x10, 0x10));
    QTest::mouseClick(w.picker, Qt::LeftButton);
    QCOMPARE(w.colour->text(), QStringLiteral("#101010"));
    // The dark colour shows in the field's swatch, never as the button's background.
    QVERIFY(marker(w.colour));
    QVERIFY(w.picker->styleSheet().isEmpty());
  }

  void builtInPictureShowsItsName() {
    // Set before the field gets its text, so that the address is already known under this key when
    // the name is looked up.
    test::ScopedSettings arrows({{"addresses", "carousel_left_arrow", kArrow}});
    QLineEdit field;
    field.resize(240, 24);
    ui::makeReadable(&field);
    field.show();
    field.setText(QString::fromLatin1(kArrow));
    QVERIFY(marker(&field));
    QLabel* name = nameLabel(&field);
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("默认左箭头"));
    QCOMPARE(field.text(), QString::fromLatin1(kArrow));  // the value itself is untouched
    // QLineEdit::setText() leaves the cursor at the end, so a cursor at 0 shows that it was moved
    // back on purpose.
    QCOMPARE(field.cursorPosition(), 0);
    // A data address that matches no named setting gets the general name, while a web address gets
    // an empty string and so no label.
    QCOMPARE(ui::builtInPictureName(QStringLiteral("data:image/png;base64,AAAA")), QStringLiteral("内置图片"));
    QCOMPARE(ui::builtInPictureName(QStringLiteral("https://img.example/a.png")), QString());
    field.setText(QStringLiteral("https://img.example/a.png"));
    QVERIFY(!nameLabel(&field));
  }

  void longAddressShowsItsStart() {
    QLineEdit field;
    field.resize(120, 24);
    ui::makeReadable(&field);
    field.show();
    // The text is 224 characters long (20 + 200 + 4) in a field 120 pixels wide. With the cursor
    // at the end only the tail would be in view.
    field.setText(QStringLiteral("https://img.example/") + QString(200, QLatin1Char('a')) + QStringLiteral(".png"));
    QCOMPARE(field.cursorPosition(), 0);
    // Typing keeps the cursor where the seller types.
    field.setText(QString());
    // If each change of text sent the cursor back to 0, these keys would give "cba".
    QTest::keyClicks(&field, QStringLiteral("abc"));
    QCOMPARE(field.text(), QStringLiteral("abc"));
  }

  // Nothing here calls makeReadable(), so the mark and the name must come from the window itself.
  // The setting is made before opening because the arrow field is filled from it.
  void carouselFieldsAreReadable() {
    test::ScopedSettings arrows({{"addresses", "carousel_left_arrow", kArrow}});
    test::WindowDriver driver;
    ui::ToolWindow* w = driver.open("通用轮播代码按钮");
    auto* colour = test::control<QLineEdit>(w, "正常颜色编辑框1");
    QVERIFY(marker(colour));
    auto* arrow = test::control<QLineEdit>(w, "左箭头编辑框");
    QCOMPARE(arrow->text(), QString::fromLatin1(kArrow));
    QVERIFY(nameLabel(arrow));
    QCOMPARE(nameLabel(arrow)->text(), QStringLiteral("默认左箭头"));
    test::WindowDriver::closeTools();
  }

  // A list of addresses, one a line: each built-in picture shows as a numbered name over
  // the text, which stays as it is; a click on a line edits the text there, and leaving
  // the box brings the names back.
  void listShowsBuiltInPicturesByName() {
    QWidget window;
    // Its only job is to take the focus away from the list, since the names show only while the
    // list is not being edited.
    auto* other = new QLineEdit(&window);
    auto* list = new QPlainTextEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(list);
    const QString own = QStringLiteral("https://img.example/own.png");
    const QString text = QString::fromLatin1(kArrow) + '\n' + own + '\n' + QString::fromLatin1(kArrow);
    list->setPlainText(text);
    ui::makeReadable(list);
    ui::makeReadable(list);  // a second call adds nothing
    QCOMPARE(list->findChildren<QListWidget*>().size(), 1);
    window.resize(400, 300);
    window.show();
    // Keyboard focus is given only within an active window, and the focus checks below depend on
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    auto* names = list->findChild<QListWidget*>("可读列表");
    QVERIFY(names);
    QTRY_VERIFY(names->isVisible());
    // Only built-in pictures are counted. The seller's own address between them uses up no number,
    // so the third row is 2 and not 3.
    QCOMPARE(rows(names), QStringList({"内置图片 1", own, "内置图片 2"}));
    QCOMPARE(list->toPlainText(), text);

    // Item views receive mouse events on their viewport, and visualItemRect() gives positions in
    // the viewport's coordinates.
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, names->visualItemRect(names->item(2)).center());
    QVERIFY(!names->isVisible());
    QCOMPARE(QApplication::focusWidget(), list);
    // Blocks count from 0, so 2 is the third line, the one that was clicked.
    QCOMPARE(list->textCursor().blockNumber(), 2);
    QTest::keyClicks(list, QStringLiteral("x"));
    // The x lands in front of the address, which shows that the click puts the cursor at the start
    // of the line.
    QVERIFY(list->toPlainText().endsWith(QStringLiteral("\nx") + QString::fromLatin1(kArrow)));

    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(names->isVisible());
    // With an x in front, the third line is no longer a picture address and shows as plain text.
    // The first keeps its number.
    QCOMPARE(rows(names), QStringList({"内置图片 1", own, QStringLiteral("x") + QString::fromLatin1(kArrow)}));
    // A list of the seller's own addresses is shown as it is.
    list->setPlainText(own);
    QTRY_VERIFY(!names->isVisible());
  }

  // The frame animation's sample list is numbered built-in pictures; the generator gets
  // the addresses, and the form's values (as the history and the remembered forms keep
  // them) bring the text back exactly.
  void frameAnimationListIsReadable() {
    test::ScopedRecorder rec;
    test::WindowDriver driver;
    const QString own = QStringLiteral("https://img.example/frame.png");
    QByteArray saved;
    QString first;
    {
      ui::ToolWindow* w = driver.open("逐帧循环动画代码按钮");
      auto* list = test::control<QPlainTextEdit>(w, "图片列表编辑框");
      auto* names = test::control<QListWidget>(w, "可读列表");
      QTRY_VERIFY(names->isVisible());
      QCOMPARE(names->count(), 79);
      QCOMPARE(names->item(0)->text(), QStringLiteral("内置图片 1"));
      QCOMPARE(names->item(78)->text(), QStringLiteral("内置图片 79"));
      // Kept outside the block, like the saved values, because the window it comes from is closed
      // before they are used.
      first = list->toPlainText().section('\n', 0, 0);
      QVERIFY(first.startsWith(QStringLiteral("data:image/svg+xml,")));
      test::run(w, "生成按钮");
      QVERIFY2(test::clipboard().contains(first), qPrintable(rec->lastMessage()));
      list->setPlainText(own + '\n' + first);
      // Passing through JSON text, not just a JSON object, also checks that line breaks and long
      // addresses survive being written out and parsed.
      saved = QJsonDocument(ui::formFieldValues(w)).toJson();
      test::WindowDriver::closeTools();
    }
    ui::ToolWindow* w = driver.open("逐帧循环动画代码按钮");
    ui::applyFormFieldValues(w, QJsonDocument::fromJson(saved).object());
    QCOMPARE(test::control<QPlainTextEdit>(w, "图片列表编辑框")->toPlainText(), own + '\n' + first);
    auto* names = test::control<QListWidget>(w, "可读列表");
    // Numbers follow the present text: the sample picture is now on the second line, yet it is the
    // first picture and so gets 1.
    QTRY_COMPARE(rows(names), QStringList({own, "内置图片 1"}));
    QVERIFY(names->isVisible());
    test::WindowDriver::closeTools();
  }

  // Three openings in turn: the first leaves a value, the second finds it and clears it, the third
  // finds nothing. Each window is closed before the next opens, so the value has to outlive its
  // window.
  void generatorFormComesBack() {
    ui::RememberedInputs::setEnabled(true);
    test::WindowDriver driver;
    {
      ui::ToolWindow* w = driver.open("通用全屏代码按钮");
      test::type(w, "高度编辑框", QStringLiteral("321"));
      test::WindowDriver::closeTools();
    }
    {
      ui::ToolWindow* w = driver.open("通用全屏代码按钮");
      QCOMPARE(test::control<QLineEdit>(w, "高度编辑框")->text(), QStringLiteral("321"));
      // The clear button forgets them.
      test::click(w, "清除代码按钮2");
      test::WindowDriver::closeTools();
    }
    {
      ui::ToolWindow* w = driver.open("通用全屏代码按钮");
      QCOMPARE(test::control<QLineEdit>(w, "高度编辑框")->text(), QString());
      test::WindowDriver::closeTools();
    }
    ui::RememberedInputs::setEnabled(false);
  }

  void damagedStoreIsIgnored() {
    ui::RememberedInputs::setEnabled(true);
    test::WindowDriver driver;
    {
      ui::ToolWindow* w = driver.open("通用全屏代码按钮");
      test::type(w, "高度编辑框", QStringLiteral("77"));
      test::WindowDriver::closeTools();
    }
    // Every stored form is overwritten with rubbish.
    const QString forms = ui::userSettingsFolder() + QStringLiteral("/forms");
    const QStringList files = QDir(forms).entryList(QDir::Files);
    // Without a stored file the loop below would do nothing, and the test would pass without
    // having damaged anything.
    QVERIFY(!files.isEmpty());
    for (const QString& f : files) {
      QFile file(forms + QLatin1Char('/') + f);
      // WriteOnly on its own truncates the file, so nothing of the good form is left after the
      // rubbish.
      QVERIFY(file.open(QIODevice::WriteOnly));
      // Neither the array nor the object is closed, so this does not parse as JSON. The window
      // must still open, with the field empty instead of 77.
      file.write("{\"tool\": [1, 2");
    }
    ui::ToolWindow* w = driver.open("通用全屏代码按钮");
    QCOMPARE(test::control<QLineEdit>(w, "高度编辑框")->text(), QString());
    test::WindowDriver::closeTools();
    ui::RememberedInputs::setEnabled(false);
  }
};

// Creates the QApplication and runs the private slots in the order they are declared. The moc
// output is included after it because the Q_OBJECT class lives in this source file.
QTEST_MAIN(ReadableFieldsTest)
#include "test_readable_fields.moc"
