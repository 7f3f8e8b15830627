#include "tests/ui/flow_fixture.h"

#include "core/number_text.h"
#include "ui/decimal_mark.h"
#include "ui/toolkit/app_title.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/toolkit/tradiogroup.h"

#include <QApplication>
#include <QClipboard>

namespace rasterlot::testing {

Screen ScreenOf(const TFormRasterlot& form) {
    return {
        form.EditMMKurz->Text(), form.EditMMLang->Text(),        form.EditPxKurz->Text(),
        form.EditPxLang->Text(), form.EditPxMio->Text(),         form.EditMByte->Text(),
        form.EditDpi->Text(),    form.RadioGroupMm->ItemIndex(), form.RadioGroupPx->ItemIndex()};
}

void PrintTo(const Screen& s, std::ostream* out) {
    *out << "{cm " << s.mmKurz.toStdString() << " x " << s.mmLang.toStdString() << " mark "
         << s.markMm << "; px " << s.pxKurz.toStdString() << " x " << s.pxLang.toStdString()
         << " mark " << s.markPx << "; " << s.pxMio.toStdString() << " Mio, "
         << s.mByte.toStdString() << " MB; " << s.dpi.toStdString() << " ppi}";
}

Values ValuesOf(const TFormRasterlot& form) {
    const SizeModel& m = form.Model;
    return {m.MmKurz, m.MmLang, m.PxKurz, m.PxLang, m.Dpi, m.PxMio};
}

void PrintTo(const Values& v, std::ostream* out) {
    *out << "{" << v.mmKurz << " x " << v.mmLang << " mm; " << v.pxKurz << " x " << v.pxLang
         << " px; " << v.dpi << " ppi; " << v.pxMio << " Mio}";
}

Screen StartScreen() {
    return {"7.0", "10.0", "827", "1181", "0.976687014102936", "2.93006104230881", "300", 1, -1};
}

Values StartValues() {
    return {70, 100, 827, 1181, 300, static_cast<float>(827 * 1181 * 0.000001L)};
}

void Click(QWidget& widget) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
}

void SelectAllIn(TEdit& edit) {
    Click(edit);
    Press(Qt::Key_A, Qt::ControlModifier);
}

void TypeOver(TEdit& edit, const QString& text) {
    SelectAllIn(edit);
    Type(text);
}

void PasteOver(TEdit& edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    SelectAllIn(edit);
    Press(Qt::Key_V, Qt::ControlModifier);
}

HandlerTrace::HandlerTrace(TFormRasterlot& f) {
    const auto mm = [&f] { return f.RadioGroupMm->ItemIndex(); };
    const auto px = [&f] { return f.RadioGroupPx->ItemIndex(); };
    Wrap(f.RadioGroupMm->OnClick, "RadioGroupMmClick", mm);
    Wrap(f.EditMMKurz->OnChange, "EditMMKurzChange", mm);
    Wrap(f.EditMMLang->OnChange, "EditMMLangChange", mm);
    Wrap(f.RadioGroupPx->OnClick, "RadioGroupPxClick", px);
    Wrap(f.EditPxKurz->OnChange, "EditPxKurzChange", px);
    Wrap(f.EditPxLang->OnChange, "EditPxLangChange", px);
    Wrap(f.EditDpi->OnChange, "EditDpiChange", {});
    Wrap(f.ButtonCMPx->OnClick, "ButtonCMPxClick", {});
    Wrap(f.ButtonPxCm->OnClick, "ButtonPxCmClick", {});
    // Written by the program only: no handler of their own, but the trace shows when.
    Wrap(f.EditPxMio->OnChange, "EditPxMio", {});
    Wrap(f.EditMByte->OnChange, "EditMByte", {});
}

void HandlerTrace::Wrap(TNotifyEvent& event, std::string name, std::function<int()> mark) {
    event = [this, inner = event, name = std::move(name), mark = std::move(mark)](TObject* sender) {
        runs.push_back(mark ? name + "@" + std::to_string(mark()) : name);
        if (inner)
            inner(sender);
    };
}

void FlowTest::SetUp() {
    savedDefault_ = QLocale();
    QLocale::setDefault(QLocale::c());
    if (markFromLocale_)
        ReadDecimalMark();
    else
        DecimalMark = startMark_;
    InitAppTitle(QApplication::applicationFilePath());
    WindowTest::SetUp();
}

void FlowTest::TearDown() {
    WindowTest::TearDown();
    DecimalMark = '.';
    QLocale::setDefault(savedDefault_);
}

void FlowTest::ExpectReport(const std::function<void()>& action, const QString& message) {
    const std::size_t before = guard->Seen().size();
    guard->Expect();
    action();
    ASSERT_EQ(guard->Seen().size(), before + 1) << message.toStdString();
    const BoxSeen& box = guard->Seen().back();
    EXPECT_EQ(box.kind, "Error");
    EXPECT_EQ(box.caption, AppTitle());
    EXPECT_EQ(box.text, message);
}

} // namespace rasterlot::testing
