// What the installer test asks Windows itself while the setup program runs,
// since `reg` started now and then would miss a key that is gone for a moment:
//
//   setup_probe watch STOP_FILE VALUE_KEY VALUE_NAME KEY...
//     Checks that every KEY of the current user is there, over and over, until
//     STOP_FILE exists. Prints "watching" once the first check has found them
//     all, then, as they come, the texts VALUE_KEY's VALUE_NAME takes, and at
//     the end each KEY that was missing at some check. Exit status 0: none
//     was; 1: one was; 2: not all were there at the start.
//   setup_probe name TEXT
//     Prints what Explorer shows for the registry text TEXT, an indirect
//     string such as "@C:\...\rasterlot.exe,-101" (SHLoadIndirectString),
//     in UTF-8; TEXT comes in the ANSI code page, as every argument.

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

#include <shlwapi.h>

namespace {

bool KeyExists(const std::string& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(handle);
    return true;
}

std::string ReadText(const std::string& key, const std::string& name) {
    std::array<char, 512> text{};
    auto size = static_cast<DWORD>(text.size());
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                     text.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    return text.data();
}

int Watch(const std::string& stop_file, const std::string& value_key, const std::string& value_name,
          const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        if (!KeyExists(key)) {
            std::printf("missing at the start: %s\n", key.c_str());
            return 2;
        }
    }
    std::string value = ReadText(value_key, value_name);
    std::printf("watching\n%s=%s\n", value_name.c_str(), value.c_str());
    std::fflush(stdout);
    std::set<std::string> missed;
    // One more round after the stop file shows, so the last state is seen.
    bool stopping = false;
    while (true) {
        stopping = GetFileAttributesA(stop_file.c_str()) != INVALID_FILE_ATTRIBUTES;
        for (const auto& key : keys) {
            if (!KeyExists(key)) {
                missed.insert(key);
            }
        }
        std::string now = ReadText(value_key, value_name);
        if (now != value) {
            value = now;
            std::printf("%s=%s\n", value_name.c_str(), value.c_str());
            std::fflush(stdout);
        }
        if (stopping) {
            break;
        }
        SwitchToThread();
    }
    for (const auto& key : missed) {
        std::printf("missing for a while: %s\n", key.c_str());
    }
    return missed.empty() ? 0 : 1;
}

int Name(const std::string& text) {
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    std::array<wchar_t, 512> shown{};
    if (FAILED(SHLoadIndirectString(wide.c_str(), shown.data(), static_cast<UINT>(shown.size()),
                                    nullptr))) {
        std::printf("SHLoadIndirectString cannot read %s\n", text.c_str());
        return 1;
    }
    std::array<char, 2048> utf8{};
    WideCharToMultiByte(CP_UTF8, 0, shown.data(), -1, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    std::printf("%s\n", utf8.data());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args[0] == "watch") {
        return Watch(args[1], args[2], args[3], {args.begin() + 4, args.end()});
    }
    if (args.size() == 2 && args[0] == "name") {
        return Name(args[1]);
    }
    std::fprintf(stderr, "usage: setup_probe watch STOP_FILE VALUE_KEY VALUE_NAME KEY...\n"
                         "       setup_probe name TEXT\n");
    return 2;
}
