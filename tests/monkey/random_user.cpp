/*
 * Turns one seeded random generator into a stream of input events for the Rasterlot window. Next()
 * hands out events from a queue and has Plan() refill it when it runs dry; Plan() picks a weighted
 * action and queues one event, or several that belong together. Each event pairs a log text, fixed
 * at planning, with a closure that sends the input when the caller runs it. Random draws happen
 * only while planning, but some depend on the window, such as the length of the focused text, so a
 * replay needs each event delivered before the next is asked for. The number texts follow the
 * global DecimalMark, which must be set before planning.
 */
#include "tests/monkey/random_user.h"

#include "core/number_text.h"
#include "tests/ui/window_fixture.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/timage.h"
#include "ui/toolkit/tradiogroup.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>

namespace rasterlot::monkey {

namespace {

using testing::Press;
using testing::Type;

// A text as it reads in a log: control characters escaped, long texts cut.
std::string Shown(const QString& text) {
    QString shown;
    // Only the first 40 UTF-16 units are escaped and shown; a NUL, for instance, comes out as
    // \x00.
    for (const QChar c : text.left(40)) {
        if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c.unicode() < 0x20)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    std::string result = "'" + shown.toStdString() + "'";
    // The count is that of the whole text, so 3000 letters are logged as the first 40 followed by
    // "... (3000 chars)".
    if (text.size() > 40)
        result += "... (" + std::to_string(text.size()) + " chars)";
    return result;
}

// One character key: QTest knows the keys of ASCII characters only; any other
// character comes as the key of its upper-case form carrying its text, the way
// a keyboard layout with that letter sends it.
void TypeKey(const QString& character) {
    const QChar c = character.front();
    // Space (0x20) up to "~" (0x7e) is the printable ASCII range; DEL at 0x7f is left out.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
        Type(character);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // Without a focused widget there is nothing to send to, so the key does nothing, yet it still
    // counts as one event of the run.
    if (!focus)
        return;
    // Qt's codes for Latin-1 letters equal the upper-case character: "ä" (U+00E4) is sent as key
    // 0xC4, which is Qt::Key_Adiaeresis. The text argument still carries the lower-case letter,
    // and that is what an edit inserts.
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, focus, key, character, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, focus, key, character, Qt::NoModifier);
}

// One row of the key tables below. The name goes into the log after "key ", so it has to agree
// with the key and modifiers beside it, or a failing sequence reads back wrongly.
struct NamedKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Keys that edit a field or move the caret or the selection.
const std::array<NamedKey, 17> EditingKeys{{
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
    {Qt::Key_Left, Qt::ControlModifier, "Ctrl+Left"},
}};

// Keys that move the focus, press the focused control or do nothing here.
const std::array<NamedKey, 11> NavigationKeys{{
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab (as Tab with Shift)"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},
    {Qt::Key_Tab, Qt::ControlModifier, "Ctrl+Tab"},
}};

// Letters held with Alt or Ctrl. Plan() gives this table 50 of its 1000 rolls, so each of the five
// rows comes up in about one plan in a hundred.
const std::array<NamedKey, 5> AccessKeys{{
    {Qt::Key_S, Qt::AltModifier, "Alt+S"},
    {Qt::Key_D, Qt::AltModifier, "Alt+D"},
    {Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier, "Alt+Shift+S"},
    {Qt::Key_X, Qt::AltModifier, "Alt+X"},
    {Qt::Key_D, Qt::ControlModifier, "Ctrl+D"},
}};

} // namespace

// The form is kept by reference and queued events hold pointers to its widgets, so the form must
// outlive both this object and the events it has handed out.
RandomUser::RandomUser(TFormRasterlot& form, std::uint32_t seed) : form_(form), random_(seed) {}

// The distribution includes both ends, hence bound - 1, and it needs a bound of at least 1. The
// standard leaves its algorithm to the library, so a seed gives the same numbers only with the
// same standard library.
int RandomUser::Below(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(random_);
}

// Takes its draw from the same generator as Below(), so adding, dropping or moving a call changes
// everything a given seed produces afterwards.
bool RandomUser::Chance(double probability) {
    return std::bernoulli_distribution(probability)(random_);
}

UserEvent RandomUser::Next() {
    // Every branch of Plan() queues at least one event, because Token() never returns an empty
    // text. An action that queued nothing would simply be planned again here.
    while (pending_.empty())
        Plan();
    UserEvent next = std::move(pending_.front());
    pending_.pop_front();
    return next;
}

// Runs only when the queue is empty, so the focus it looks at is the current one, provided the
// caller has delivered the earlier events. The thresholds split 1000 rolls into 30% typing, 15%
// editing keys, 9% navigation, 5% access keys, 7% pastes, 14% field clicks, 8% radio items and 12%
// buttons.
void RandomUser::Plan() {
    const UserEvent selectAll = Key(Qt::Key_A, Qt::ControlModifier, "Ctrl+A");
    // A field grown long by pastes is mostly typed over, as a user would.
    if (auto* edit = dynamic_cast<TEdit*>(QApplication::focusWidget());
        edit && edit->Text().size() > 2000 && Chance(0.3)) {
        // With everything selected, the first typed key replaces the whole text. Chance() is asked
        // only once the field is over 2000 characters, so the draws that follow depend on what the
        // field holds.
        pending_.push_back(selectAll);
        TypeText(Token());
        return;
    }
    const int roll = Below(1000);
    if (roll < 300) {
        // Into the focused control, over its selected text, or a field picked first.
        const int how = Below(10);
        // Rolls 0 to 4 type at the caret, 5 and 6 replace the text of the focused control, 7 to 9
        // click a field first. The click has to be queued before Ctrl+A, since it moves the focus
        // and drops any selection.
        if (how >= 7)
            pending_.push_back(ClickField());
        if (how >= 5)
            pending_.push_back(selectAll);
        TypeText(Token());
    } else if (roll < 450) {
        const NamedKey& k = EditingKeys[static_cast<std::size_t>(Below(EditingKeys.size()))];
        pending_.push_back(Key(k.key, k.modifiers, k.name));
    } else if (roll < 540) {
        const NamedKey& k = NavigationKeys[static_cast<std::size_t>(Below(NavigationKeys.size()))];
        pending_.push_back(Key(k.key, k.modifiers, k.name));
    } else if (roll < 590) {
        const NamedKey& k = AccessKeys[static_cast<std::size_t>(Below(AccessKeys.size()))];
        pending_.push_back(Key(k.key, k.modifiers, k.name));
    } else if (roll < 660) {
        // Same scheme as for typing with other weights: 0 to 2 paste at the caret, 3 and 4 over
        // the whole focused text, 5 to 9 into a clicked field with its text selected.
        const int how = Below(10);
        if (how >= 5)
            pending_.push_back(ClickField());
        if (how >= 3)
            pending_.push_back(selectAll);
        pending_.push_back(Paste());
    } else if (roll < 800) {
        pending_.push_back(ClickField());
    } else if (roll < 880) {
        pending_.push_back(ClickRadioItem());
    } else {
        pending_.push_back(ClickButton());
    }
}

// Each key is an event of its own.
void RandomUser::TypeText(const QString& text) {
    // Cuts by UTF-16 unit, so a character made of a surrogate pair would arrive as two broken
    // halves. Token() yields none; the emoji are in ForeignText(), which is only pasted.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString key = text.mid(i, 1);
        // The closure holds its own copy of the character because it runs after this loop has
        // ended. The event's key field stays 0, which marks it as typed text and not a named key.
        pending_.push_back({"key " + Shown(key), [key] { TypeKey(key); }});
    }
}

// Fills in key and modifiers besides the closure, because the test passes both on to
// EventChecker::Check().
UserEvent RandomUser::Key(int key, Qt::KeyboardModifiers modifiers, const std::string& name) {
    return {"key " + name, [key, modifiers] { Press(static_cast<Qt::Key>(key), modifiers); }, key,
            modifiers};
}

UserEvent RandomUser::Paste() {
    QString text;
    // Two in ten pastes are an ordinary token, two an edge value, two a long text and four a
    // foreign text.
    const int roll = Below(10);
    if (roll < 2)
        text = Token();
    else if (roll < 4)
        text = EdgeToken();
    else if (roll < 6)
        text = LongText();
    else
        text = ForeignText();
    // The clipboard is filled in the same step that presses Ctrl+V, so whatever an earlier Ctrl+C
    // or Ctrl+X left there is overwritten and the pasted text is the one in the log.
    return {"paste " + Shown(text), [text] {
                QGuiApplication::clipboard()->setText(text);
                Press(Qt::Key_V, Qt::ControlModifier);
            }};
}

UserEvent RandomUser::ClickField() {
    // The fields that handlers read twice as often as the two figures.
    const std::array<std::pair<TEdit*, const char*>, 7> fields{{
        {form_.EditMMKurz, "EditMMKurz"},
        {form_.EditMMLang, "EditMMLang"},
        {form_.EditPxKurz, "EditPxKurz"},
        {form_.EditPxLang, "EditPxLang"},
        {form_.EditDpi, "EditDpi"},
        {form_.EditPxMio, "EditPxMio"},
        {form_.EditMByte, "EditMByte"},
    }};
    // Picks 0 to 9 wrap onto the first five fields, two picks each; 10 and 11 become entries 5 and
    // 6. Picks 3 and 8 both give EditPxLang, while only 10 gives EditPxMio. Adding a field means
    // changing the 12 and the formula together.
    const int pick = Below(12);
    const auto& [picked, name] = fields[static_cast<std::size_t>(pick < 10 ? pick % 5 : pick - 5)];
    // A plain pointer for the closures: picked is bound to an entry of the local array, and a
    // structured binding cannot be captured in C++17.
    TEdit* field = picked;
    // Any x across the width, so the caret lands at varying places in the text. The width is read
    // at planning and must be at least 1 for Below().
    const QPoint at(Below(field->width()), field->height() / 2);
    const std::string where = std::string(name) + " at x " + std::to_string(at.x());
    if (Chance(0.1))
        return {"double-click " + where,
                [field, at] { QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, at); }};
    return {"click " + where,
            [field, at] { QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, at); }};
}

UserEvent RandomUser::ClickRadioItem() {
    TRadioGroup* group = Chance(0.5) ? form_.RadioGroupMm : form_.RadioGroupPx;
    // Needs a group with at least one item, as Below() cannot take 0.
    const int index = Below(group->Count());
    TRadioItem* item = group->Item(index);
    const std::string name =
        (group == form_.RadioGroupMm ? "analog item " : "digital item ") + std::to_string(index);
    return {"click " + name, [item] {
                // The point lies 6 pixels from the left edge at half height, with the height
                // measured on delivery, not when the click was planned.
                QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(6, item->height() / 2));
            }};
}

// The two conversion buttons take 96 of 100 rolls. With buttons at 12% of plans, the link button
// and the picture each come up only about once in 800 plans. A WindowObserver has to be alive on
// the form meanwhile: it closes the boxes that clicks open and replaces the opener that the link
// would call.
UserEvent RandomUser::ClickButton() {
    const int roll = Below(100);
    QWidget* target = nullptr;
    std::string name;
    if (roll < 48) {
        target = form_.ButtonCMPx;
        name = "Scannen";
    } else if (roll < 96) {
        target = form_.ButtonPxCm;
        name = "Drucken";
    } else if (roll < 98) {
        target = form_.BitBtn1; // the information box, closed like any box
        name = "help button";
    } else if (roll < 99) {
        target = form_.BitBtn_iNet; // the desktop is never asked
        name = "link button";
    } else {
        target = form_.Image1;
        name = "picture";
    }
    return {"click " + name, [target] {
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
            }};
}

QString RandomUser::Token() {
    const QString mark = QString(QChar::fromLatin1(DecimalMark));
    // The separator that is not the decimal mark. It makes the grouped number below read 1,234.5
    // with a point as the mark and 1.234,5 with a comma.
    const QString other = DecimalMark == '.' ? QStringLiteral(",") : QStringLiteral(".");
    // The size must match the list: too few entries would leave empty strings at the end, and
    // typing one queues nothing. Several values sit on either side of a limit, such as 2147483647
    // and 2147483648 around the top of a signed 32-bit integer, or the fractions 7 and 8 after
    // 214748364, which give those same two numbers when multiplied by ten.
    const std::array<QString, 74> tokens{"0",
                                         "1",
                                         "2",
                                         "5",
                                         "7",
                                         "9",
                                         "12",
                                         "24",
                                         "36",
                                         "70",
                                         "100",
                                         "300",
                                         "480",
                                         "640",
                                         "768",
                                         "827",
                                         "1024",
                                         "1181",
                                         "1920",
                                         mark,
                                         other,
                                         "-",
                                         "+",
                                         "E",
                                         "e",
                                         "$",
                                         " ",
                                         "x",
                                         "a",
                                         "S",
                                         "D",
                                         "s",
                                         "d",
                                         QStringLiteral("ä"),
                                         QStringLiteral("ß"),
                                         QStringLiteral("€"),
                                         QStringLiteral("Ж"),
                                         QStringLiteral("漢"),
                                         "1" + mark + "5",
                                         "2" + mark + "45",
                                         "2" + mark + "55",
                                         "7" + mark + "25",
                                         mark + "5",
                                         "5" + mark,
                                         "5E",
                                         "1E2",
                                         "1E999",
                                         "1E4932",
                                         "1E4933",
                                         "1E5000",
                                         "1e-5000",
                                         "2147483647",
                                         "2147483648",
                                         "-2147483648",
                                         "-2147483649",
                                         "$ff",
                                         "$FFFFFFFF",
                                         "$80000000",
                                         "$100000000",
                                         "214748364" + mark + "7",
                                         "214748364" + mark + "8",
                                         "99999" + mark + "9",
                                         "12345" + mark + "6",
                                         "0x10",
                                         "1" + other + "234" + mark + "5",
                                         "-0" + mark + "5",
                                         "  42",
                                         "42 ",
                                         "+-1",
                                         "1e",
                                         "E5",
                                         "-$1",
                                         "0" + mark + "05",
                                         "9999999999999999999"};
    if (Chance(0.8))
        return tokens[static_cast<std::size_t>(Below(tokens.size()))];
    // Random runs over the characters that numbers are made of, and a few others.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789") + mark +
                             mark + other + QStringLiteral("-+Ee$ xAf");
    // The alphabet has 52 characters: 40 digits, the mark twice, the other separator once and nine
    // more, so about three in four are digits. A run has 1 to 12 of them and is never empty.
    QString text;
    for (int n = 1 + Below(12); n > 0; --n)
        text += alphabet[Below(static_cast<int>(alphabet.size()))];
    return text;
}

// Whole texts at the edges of the ranges, as a user pastes them in one piece.
QString RandomUser::EdgeToken() {
    const QString mark = QString(QChar::fromLatin1(DecimalMark));
    // Here too the size must match the list. -214748364 with the fraction 8 is exactly -2147483648
    // when multiplied by ten, the bottom of a signed 32-bit integer.
    const std::array<QString, 20> tokens{"1E4932",
                                         "-1E4932",
                                         "1E4933",
                                         "1E999",
                                         "1E5000",
                                         "1e-5000",
                                         "214748364" + mark + "7",
                                         "-214748364" + mark + "8",
                                         "214748364" + mark + "5",
                                         "214745000",
                                         "99999" + mark + "95",
                                         "12345" + mark + "6",
                                         "2" + mark + "45",
                                         "2147483647",
                                         "-2147483648",
                                         "2147483648",
                                         "$FFFFFFFF",
                                         "$80000000",
                                         "0",
                                         " 0 "};
    return tokens[static_cast<std::size_t>(Below(tokens.size()))];
}

QString RandomUser::LongText() {
    // 1000 to 5999 characters, so one paste can take a field past the 2000 at which Plan() starts
    // typing over it.
    const int length = 1000 + Below(5000);
    const QString mark = QString(QChar::fromLatin1(DecimalMark));
    QString text;
    switch (Below(4)) {
    case 0: // one long number
        text = QString(length, u'1');
        break;
    case 1: // digits with a decimal mark somewhere
        for (int i = 0; i < length; ++i)
            text += QChar(u'0' + Below(10));
        // Replaces one digit, so the length stays as drawn. The mark may fall on the first or last
        // place and leave no digits on that side.
        text[Below(length)] = mark[0];
        break;
    case 2: // a tiny value written out
        // The zeros come on top of the leading "0", the mark and the final "1", so the text is
        // three longer than length. A length of 1000 stands for 1E-1001, far below the smallest
        // positive double.
        text = QStringLiteral("0") + mark + QString(length, u'0') + QStringLiteral("1");
        break;
    default: // anything
        // 0x20 plus 0 to 0x5e covers space to "~", the printable ASCII characters.
        for (int i = 0; i < length; ++i)
            text += QChar(0x20 + Below(0x5f));
        break;
    }
    return text;
}

QString RandomUser::ForeignText() {
    // Texts that are not plain ASCII numbers though some look like one: Arabic and full-width
    // digits, for which QChar::isDigit() is true, a no-break space as the thousands separator, and
    // a tab, line feed or NUL between digits. The entry built with arg() is "7", NUL, "5". Emoji
    // take two or more UTF-16 units each, so their length differs from the characters seen.
    const std::array<QString, 16> texts{
        QStringLiteral("äöü"),
        QStringLiteral("ÄÖÜß"),
        QStringLiteral("Привет мир"),
        QStringLiteral("漢字テスト"),
        QStringLiteral("😀"),
        QStringLiteral("12😀"),
        QStringLiteral("👍🏽"),
        QStringLiteral("١٢٣"),
        QStringLiteral("٫"),
        QStringLiteral("1\t2"),
        QStringLiteral("\t42"),
        QStringLiteral("4\n2"),
        QStringLiteral("1\u00a0000"),
        QString(QStringLiteral("7%1%2")).arg(QChar(u'\0')).arg(QChar(u'5')),
        QStringLiteral("１２"),
        QStringLiteral("ä").repeated(3000),
    };
    return texts[static_cast<std::size_t>(Below(texts.size()))];
}

} // namespace rasterlot::monkey
