#include "ui/message_dialog.h"
#include "texts/window_texts.h"

#include "ui/toolkit/access_marks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace rasterlot {

namespace {

constexpr int TextFlags =
    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic;
constexpr int IconSize = 32;

// The measures of a dialog unit in the message font: a horizontal unit is a
// quarter of the average width of "A".."Z""a".."z", a vertical one an eighth of
// the character height.
struct DialogUnits {
    int averageWidth;
    int height;
    int x(int units) const { return units * averageWidth / 4; }
    int y(int units) const { return units * height / 8; }
};

DialogUnits UnitsOf(const QFontMetrics& metrics) {
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += QChar(c);
    for (char c = 'a'; c <= 'z'; ++c)
        letters += QChar(c);
    return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

// The message text, drawn with the same flags it was measured with. A label to
// screen readers (static text, every line), which read it when the box opens;
// QLabel's own drawing would lay the text out differently.
class MessageText : public QLabel {
public:
    MessageText(const QString& text, QWidget* parent) : QLabel(parent), text_(text) {
        // The box's font and colours even where a desktop theme has its own for
        // labels: the text is measured in the box's font.
        setFont(parent->font());
        setPalette(parent->palette());
        setTextFormat(Qt::PlainText);
        setText(WithoutAccessMarks(text));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), TextFlags, text_);
    }

private:
    QString text_;
};

class MessageBox : public QDialog {
public:
    MessageBox(const QString& text, MessageKind kind);

    MessageResult Result() const { return result_; }

    // The OK button and Enter.
    void accept() override { Close(MessageResult::Ok); }
    // Esc.
    void reject() override { Close(MessageResult::Ok); }

protected:
    // The title bar's close button.
    void closeEvent(QCloseEvent* event) override {
        if (!decided_) {
            decided_ = true;
            result_ = MessageResult::Cancel;
        }
        event->accept();
        QDialog::done(0);
    }

private:
    void Close(MessageResult result) {
        if (!decided_) {
            decided_ = true;
            result_ = result;
        }
        QDialog::done(0);
    }

    MessageResult result_ = MessageResult::Cancel;
    bool decided_ = false;
};

MessageBox::MessageBox(const QString& text, MessageKind kind)
    : QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const bool error = kind == MessageKind::Error;
    setWindowTitle(QString::fromUtf8(error ? texts::TitleError : texts::TitleInformation));
    setFont(QApplication::font("QMessageBox"));
    setProperty("messageText", text);
    setProperty("messageKind", error ? QStringLiteral("Error") : QStringLiteral("Information"));

    const QFontMetrics metrics(font());
    const DialogUnits units = UnitsOf(metrics);
    const int horzMargin = units.x(8), vertMargin = units.y(8);
    const int horzSpacing = units.x(10), vertSpacing = units.y(10);
    const int buttonWidth = units.x(50), buttonHeight = units.y(14);

    // A lone carriage return starts a new line.
    QString shown = text;
    shown.replace(u'\r', u'\n');
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int wrapWidth = screen ? screen->geometry().width() / 2 : 512;
    const QRect textRect = metrics.boundingRect(QRect(0, 0, wrapWidth, 0), TextFlags, shown);
    const int textWidth = textRect.width();
    const int textHeight = textRect.height();

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(
        style()
            ->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation)
            .pixmap(IconSize, IconSize));
    icon->setGeometry(horzMargin, vertMargin, IconSize, IconSize);

    auto* message = new MessageText(shown, this);
    message->setObjectName(QStringLiteral("text"));
    message->setAccessibleName(WithoutAccessMarks(shown));
    message->setGeometry(horzMargin + IconSize + horzSpacing, vertMargin, textWidth, textHeight);

    const int upperWidth = IconSize + horzSpacing + textWidth;
    const int upperHeight = std::max(IconSize, textHeight);
    const int clientWidth = std::max(upperWidth, buttonWidth) + 2 * horzMargin;
    const int clientHeight = upperHeight + vertSpacing + buttonHeight + 2 * vertMargin;

    auto* ok = new QPushButton(QString::fromUtf8(texts::ButtonOk), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry((clientWidth - buttonWidth) / 2, upperHeight + vertMargin + vertSpacing,
                    buttonWidth, buttonHeight);
    connect(ok, &QPushButton::clicked, this, &MessageBox::accept);
    ok->setFocus();

    setFixedSize(clientWidth, clientHeight);
    setWindowModality(Qt::ApplicationModal);
}

// Centred on the whole primary screen by the outer size, without clamping.
void CentreOnPrimaryScreen(QWidget& box) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    box.winId(); // the platform window knows the frame, where the window system tells it early
    const QMargins frame = box.windowHandle() ? box.windowHandle()->frameMargins() : QMargins();
    const QSize outer = box.size().grownBy(frame);
    box.move(whole.left() + whole.width() / 2 - outer.width() / 2,
             whole.top() + whole.height() / 2 - outer.height() / 2);
}

} // namespace

MessageResult MessageDialog(const QString& text, MessageKind kind, MessageButtons) {
    const QPointer<QWidget> active = QApplication::activeWindow();
    MessageBox box(text, kind);
    CentreOnPrimaryScreen(box);
    box.exec();
    if (active)
        active->activateWindow();
    return box.Result();
}

} // namespace rasterlot
