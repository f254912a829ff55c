// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/OptionFiles.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

// The library connects to each host of a list separated by commas, and a list that
// names no host ends its connect call before anything is opened; it has read the
// option files by then.
constexpr const char* NoHost = ",";

// The library's reading of the option files, for one text setting. It follows the
// library step by step (ma_default.c and the connection strings of mariadb_lib.c),
// odd corners included: a line that begins with a quote is passed over, a setting
// before the first group or a group without its "]" ends the file, !includedir
// reads the folder's my.cnf, "_" in a name stands for "-", and an empty value
// empties the setting.
class OptionFileReader {
public:
    explicit OptionFileReader(std::string_view name) : name_(name) {}

    std::optional<std::string> Read()
    {
        Read(nullptr, nullptr, 0);
        return value_;
    }

private:
    // The library's limit on files included from included files.
    static constexpr unsigned MostNested = 64;
    // The library reads a file through a buffer of this many bytes, a line (or what
    // fits of a longer one) at a time.
    static constexpr int LineBufferBytes = 4096;

    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    static bool Readable(const std::string& path) { return access(path.c_str(), R_OK) == 0; }

    // The folders whose my.cnf the library reads, each once, in its order.
    static std::vector<std::string> ConfigurationFolders()
    {
        std::vector<std::string> folders = {"/etc", "/etc/mysql"};
        const char* home = std::getenv("MARIADB_HOME");
        if (!home)
            home = std::getenv("MYSQL_HOME");
        if (home && std::find(folders.begin(), folders.end(), home) == folders.end())
            folders.emplace_back(home);
        return folders;
    }

    void Read(const char* folder, const char* file, unsigned nesting)
    {
        if (nesting >= MostNested)
            return;
        if (file && *file) {
            ReadFile(file, nesting);
            return;
        }
        if (folder && *folder) {
            if (const std::string path = std::string(folder) + "/my.cnf"; Readable(path))
                ReadFile(path.c_str(), nesting);
            return;
        }
        for (const std::string& configuration : ConfigurationFolders()) {
            if (const std::string path = configuration + "/my.cnf"; Readable(path))
                ReadFile(path.c_str(), nesting);
        }
        if (const char* home = std::getenv("HOME")) {
            if (const std::string path = std::string(home) + "/.my.cnf"; Readable(path))
                ReadFile(path.c_str(), nesting);
        }
    }

    bool InGroupRead(const char* group) const
    {
        for (const char* read : {"client", "client-server", "client-mariadb", "tomaret"}) {
            if (std::strcmp(group, read) == 0)
                return true;
        }
        return false;
    }

    void ReadFile(const char* path, unsigned nesting)
    {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "r"), &std::fclose);
        if (!file)
            return;
        bool readValues = false;
        bool foundGroup = false;
        bool escaped = false;
        std::array<char, LineBufferBytes> buffer{};
        while (std::fgets(buffer.data(), LineBufferBytes - 1, file.get())) {
            char* line = buffer.data();
            while (IsSpace(*line))
                ++line;
            if (!escaped && (*line == '"' || *line == '\''))
                continue;
            if (*line == '!') {
                Include(line + 1, nesting);
                continue;
            }
            if (*line == '#' || *line == ';' || !*line)
                continue;
            escaped = *line == '\\';
            if (*line == '[') {
                foundGroup = true;
                char* group = line + 1;
                char* end = std::strchr(group, ']');
                if (!end)
                    return;
                while (end > group && IsSpace(end[-1]))
                    --end;
                *end = '\0';
                readValues = InGroupRead(group);
                continue;
            }
            if (!foundGroup)
                return;
            if (readValues)
                Setting(line);
        }
    }

    // "!include FILE" or "!includedir FOLDER", the name after the first space.
    void Include(char* directive, unsigned nesting)
    {
        char* target = std::strchr(directive, ' ');
        if (!target)
            return;
        *target++ = '\0';
        char* end = std::strchr(target, '\0');
        while (end > target && IsSpace(end[-1]))
            --end;
        *end = '\0';
        if (std::strcmp(directive, "includedir") == 0)
            Read(target, nullptr, nesting + 1);
        else if (std::strcmp(directive, "include") == 0)
            Read(nullptr, target, nesting + 1);
    }

    // "name = value" (its value trimmed, a quote around it dropped, its escapes read)
    // or a name alone, which keeps the rest of its line, line break included.
    void Setting(char* line)
    {
        char* value = std::strchr(line, '=');
        if (!value) {
            Set(line, nullptr);
            return;
        }
        char* nameEnd = value;
        while (nameEnd > line && IsSpace(nameEnd[-1]))
            --nameEnd;
        *nameEnd = '\0';
        *value++ = '\0';
        char* const text = value;  // the value read goes here, over what it was read from
        while (IsSpace(*value))
            ++value;
        char* valueEnd = std::strchr(value, '\0');
        while (valueEnd > text && IsSpace(valueEnd[-1]))
            --valueEnd;
        if (*value == '\'' || *value == '"') {
            ++value;
            if (valueEnd[-1] == '\'' || valueEnd[-1] == '"')
                --valueEnd;
        }
        if (valueEnd < value)
            valueEnd = value;
        char* out = text;
        for (; value != valueEnd; ++value) {
            if (*value != '\\' || value == valueEnd - 1) {
                *out++ = *value;
                continue;
            }
            switch (*++value) {
            case 'n': *out++ = '\n'; break;
            case 't': *out++ = '\t'; break;
            case 'r': *out++ = '\r'; break;
            case 'b': *out++ = '\b'; break;
            case 's': *out++ = ' '; break;
            case '"': *out++ = '"'; break;
            case '\'': *out++ = '\''; break;
            case '\\': *out++ = '\\'; break;
            default:
                *out++ = '\\';
                *out++ = *value;
                break;
            }
        }
        *out = '\0';
        Set(line, text);
    }

    void Set(char* name, const char* value)
    {
        std::replace(name, name + std::strlen(name), '_', '-');
        if (name_ == name)
            value_ = value && *value ? std::optional<std::string>(value) : std::nullopt;
        else if (std::strcmp(name, "connection") == 0 && value)
            ConnectionString(value);
    }

    // "name=value;name={value with ; or = in it};...", where "}}" inside braces is one
    // "}". Spaces outside braces are passed over, not taken out.
    void ConnectionString(const char* given)
    {
        std::vector<char> text(given, given + std::strlen(given) + 1);
        char* const s = text.data();
        std::size_t end = text.size() - 1;
        char* name = nullptr;
        char* value = nullptr;
        bool inBraces = false;
        const auto setting = [&] {
            if (strcasecmp(name, "connection") != 0)
                Set(name, value);
        };
        for (std::size_t at = 0; at <= end;) {
            const char c = s[at];
            if (IsSpace(c) && !inBraces) {
                ++at;
                continue;
            }
            switch (c) {
            case '{':
                if (!name)
                    return;
                if (!inBraces) {
                    inBraces = true;
                    if (at < end) {
                        value = s + ++at;
                        continue;
                    }
                }
                break;
            case '}':
                if (!inBraces)
                    break;
                if (!name)
                    return;
                if (at < end && s[at + 1] == '}') {
                    std::memmove(s + at, s + at + 1, end - at - 1);
                    --end;
                    at += 2;
                    continue;
                }
                inBraces = false;
                s[at++] = '\0';
                continue;
            case '=':
            case ';':
                if (inBraces) {
                    ++at;
                    continue;
                }
                if (!name)
                    return;
                s[at++] = '\0';
                if (c == '=') {
                    if (at <= end)
                        value = s + at;
                } else {
                    setting();
                    name = value = nullptr;
                }
                continue;
            default:
                break;
            }
            if (!name && c)
                name = s + at;
            ++at;
        }
        if (name)
            setting();
    }

    std::string name_;
    std::optional<std::string> value_;
};

}  // namespace

bool ReadOptionFiles(MYSQL* mysql)
{
    // Nothing is opened, so nothing waits and the blocking call serves. No user and no
    // password go with it: a library that did reach a server after all would have
    // nothing to tell it. The handle keeps what it read, whatever the attempt's end.
    if (mysql_real_connect(mysql, NoHost, "", "", nullptr, 0, nullptr, CLIENT_REMEMBER_OPTIONS))
        return false;
    // The library forgets the group once it has read the files.
    const char* group = "unread";
    return mysql_get_optionv(mysql, MYSQL_READ_DEFAULT_GROUP, &group) == 0 && group == nullptr;
}

bool OptionFilesAskForTls(MYSQL* mysql)
{
    constexpr mysql_option TextSettings[] = {
        MYSQL_OPT_SSL_KEY,     MYSQL_OPT_SSL_CERT,      MYSQL_OPT_SSL_CA,
        MYSQL_OPT_SSL_CAPATH,  MYSQL_OPT_SSL_CIPHER,    MYSQL_OPT_SSL_CRL,
        MYSQL_OPT_SSL_CRLPATH, MARIADB_OPT_TLS_VERSION, MARIADB_OPT_SSL_FP,
        MARIADB_OPT_SSL_FP_LIST, MARIADB_OPT_TLS_PASSPHRASE,
    };
    for (const mysql_option setting : TextSettings) {
        const char* value = nullptr;
        if (mysql_get_optionv(mysql, setting, &value) != 0 || value)
            return true;
    }
    for (const mysql_option setting : {MYSQL_OPT_SSL_ENFORCE, MYSQL_OPT_SSL_VERIFY_SERVER_CERT}) {
        my_bool on = 0;
        if (mysql_get_optionv(mysql, setting, &on) != 0 || on)
            return true;
    }
    return false;
}

std::optional<std::string> OptionFileValue(std::string_view name)
{
    return OptionFileReader(name).Read();
}

std::string NarrowedAuthentication(std::string_view own, const std::optional<std::string>& files)
{
    if (!files)
        return std::string(own);
    std::string kept;
    while (!own.empty()) {
        const std::size_t comma = own.find(',');
        const std::string_view way = own.substr(0, comma);
        if (!way.empty() && files->find(way) != std::string::npos)
            kept.append(kept.empty() ? "" : ",").append(way);
        own.remove_prefix(comma == std::string_view::npos ? own.size() : comma + 1);
    }
    return kept;
}
