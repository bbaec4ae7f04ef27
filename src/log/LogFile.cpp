#include "base/PathText.h"
#include "base/Windows1252.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "log/MarkingLog.h"
#include "log/RecordMapping.h"

namespace korvex::log {

namespace fs = std::filesystem;

std::optional<fs::path> LogFileFor(const fs::path& configFolder) {
    const config::TIniFile ini(configFolder / "main.ini", config::LogSection);
    if (ini.ReadString(config::LogSwitchKey) == "0") return std::nullopt;
    if (const std::string server = ini.ReadString(config::LogDatabaseKey); !server.empty())
        return fs::path(base::Windows1252ToUtf8(server));
    const std::string file = ini.ReadString(config::LogFileKey);
    if (file.empty()) return configFolder / LogFileName;
    const std::string name = base::Windows1252ToUtf8(file);
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

std::string ServerName(const std::string& url) {
    // postgresql://user:password@host/...?password=... : the password is left out of every
    // message, wherever the url holds it.
    std::string name = url;
    const std::size_t scheme = name.find("://");
    const std::size_t query = name.find('?');
    const std::size_t at = name.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    if (scheme != std::string::npos && at != std::string::npos && at < query) {
        const std::size_t colon = name.find(':', scheme + 3);
        if (colon != std::string::npos && colon < at) name.erase(colon, at - colon);
    }
    for (std::size_t p = name.find('?'); p != std::string::npos; p = name.find('&', p)) {
        if (name.compare(p + 1, 9, "password=") != 0) {
            ++p;
            continue;
        }
        const std::size_t end = name.find('&', p + 1);
        name.erase(p + 1, end == std::string::npos ? std::string::npos : end - p);
    }
    while (!name.empty() && (name.back() == '&' || name.back() == '?'))
        name.pop_back();
    return name;
}

std::string LogName(const fs::path& location) {
    if (!IsServerLog(location)) return base::PathText(location);
    const std::string url = ServerName(PathUtf8(location));
    return base::PathText(fs::path(std::u8string(url.begin(), url.end())));
}

} // namespace korvex::log
