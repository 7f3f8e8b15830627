#include "ui/toolkit/regional_settings.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <array>

#include <windows.h>

namespace rasterlot {

namespace {

// WM_SETTINGCHANGE names the changed section in lParam; "intl" is Region.
class RegionalSettingsNotice : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* /*result*/) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0 ||
            lstrcmpiW(reinterpret_cast<LPCWSTR>(msg->lParam), L"intl") != 0)
            return false;
        // Every top-level window of Qt's gets the broadcast, so the windows
        // may hear of one change several times; reading the settings again
        // is harmless.
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            QCoreApplication::postEvent(window, new QEvent(QEvent::LocaleChange));
        return false;
    }
};

} // namespace

QString SystemDecimalPoint() {
    std::array<wchar_t, 8> text{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text.data(),
                                       static_cast<int>(text.size()));
    if (length <= 1)
        return {};
    return QString::fromWCharArray(text.data(), length - 1);
}

void WatchRegionalSettings() {
    static RegionalSettingsNotice notice;
    static bool installed = false;
    if (installed || QCoreApplication::instance() == nullptr)
        return;
    QCoreApplication::instance()->installNativeEventFilter(&notice);
    installed = true;
}

} // namespace rasterlot
