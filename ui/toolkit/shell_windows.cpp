#include "ui/toolkit/shell.h"

#include "ui/toolkit/tform.h"

#include <QApplication>
#include <QWidget>

#include <windows.h>
// windows.h first: shellapi.h builds on its types.
#include <shellapi.h>

namespace rasterlot {

namespace {

// The program's main window: the first form created, its native window made
// if it has none yet.
HWND MainWindowHandle() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (qobject_cast<TForm*>(window) != nullptr)
            return reinterpret_cast<HWND>(window->winId());
    }
    return nullptr;
}

LPCWSTR Wide(const QString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

} // namespace

int ShellOpen(const QString& target, const QString& parameters, const QString& directory,
              int showCommand) {
    // The result is an HINSTANCE only in name: a number, above 32 on success.
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        MainWindowHandle(), nullptr, Wide(target), Wide(parameters), Wide(directory), showCommand));
    return static_cast<int>(result);
}

} // namespace rasterlot
