// The window's event flow in process, offscreen, each beside a plain Qt baseline
// measured in the same run: compare the pairs, not absolute times.
//
//   TypedDigit       one digit typed over a centimetre field: parse, refresh,
//                    the nested change event, the settled fields
//   vs PlainSetText  one QLineEdit::setText that changes the text
//   vs PlainKey      one digit typed into a plain QLineEdit
//   ScanClick        one click on "&Scannen": conversion and digital refresh
//   vs PlainClick    one click on a plain QPushButton
//   StartUp          window creation, start-up sequence, show, destruction
//   vs EmptyWindow   an empty QWidget window created, shown and destroyed

#include "core/number_text.h"
#include "ui/toolkit/tbitbtn.h"
#include "ui/toolkit/tedit.h"
#include "ui/unit_rasterlot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using rasterlot::TFormRasterlot;

constexpr Qt::Key Digits[] = {Qt::Key_8, Qt::Key_9};

void PlainSetText(benchmark::State& state) {
    QLineEdit edit;
    edit.show();
    const QString texts[] = {QStringLiteral("8.0"), QStringLiteral("9.0")};
    int i = 0;
    for (auto _ : state) {
        edit.setText(texts[i ^= 1]);
        benchmark::DoNotOptimize(edit.text().size());
    }
}

void PlainKey(benchmark::State& state) {
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    int i = 0;
    for (auto _ : state) {
        edit.selectAll();
        QTest::keyClick(&edit, Digits[i ^= 1]);
    }
}

void TypedDigit(benchmark::State& state) {
    TFormRasterlot form;
    form.show();
    rasterlot::TEdit& field = *form.EditMMKurz;
    field.setFocus();
    int i = 0;
    for (auto _ : state) {
        field.selectAll();
        QTest::keyClick(&field, Digits[i ^= 1]);
    }
    if (field.Text() != QStringLiteral("8.0") && field.Text() != QStringLiteral("9.0"))
        state.SkipWithError("the field did not settle on the rewritten text");
}

void PlainClick(benchmark::State& state) {
    QPushButton button(QStringLiteral("&Scannen"));
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    for (auto _ : state)
        QTest::mouseClick(&button, Qt::LeftButton);
    benchmark::DoNotOptimize(clicks);
}

void ScanClick(benchmark::State& state) {
    TFormRasterlot form;
    form.show();
    // Two resolutions in turn, so that every click rewrites the digital side.
    const int resolutions[] = {300, 600};
    int i = 0;
    for (auto _ : state) {
        form.Model.Dpi = resolutions[i ^= 1];
        QTest::mouseClick(form.ButtonCMPx, Qt::LeftButton);
    }
    if (form.Model.PxKurz != 827 && form.Model.PxKurz != 1654)
        state.SkipWithError("the scan did not run");
}

void EmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(478, 293);
        window->show();
    }
}

void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        auto form = std::make_unique<TFormRasterlot>();
        form->show();
    }
}

// Repetitions give the median beside the mean.
BENCHMARK(PlainSetText)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(PlainKey)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(TypedDigit)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(PlainClick)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ScanClick)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(EmptyWindow)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    rasterlot::DecimalMark = '.';
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
