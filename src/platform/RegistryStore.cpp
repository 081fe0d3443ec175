// The registry's in-memory store and its text file form.

#include "platform/RegistryStore.h"

#include "platform/Text.h"

#include <cstdio>
#include <utility>

namespace {

std::u16string upper(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - 32);
        }
    }
    return out;
}

const char16_t* const kRoots[] = {u"HKEY_LOCAL_MACHINE", u"HKEY_CURRENT_USER"};

std::vector<BYTE> stringBytes(std::u16string_view text)
{
    std::vector<BYTE> data;
    data.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        data.push_back(static_cast<BYTE>(c & 0xFF));
        data.push_back(static_cast<BYTE>(c >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

std::u16string bytesString(const std::vector<BYTE>& data)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == 0) {
            break;
        }
        text.push_back(c);
    }
    return text;
}

// A quoted text starting at s[pos] == '"': unescapes it and sets pos after the closing quote.
std::optional<std::string> readQuoted(std::string_view s, std::size_t& pos)
{
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\') {
            if (++pos >= s.size()) {
                return std::nullopt;
            }
            switch (s[pos]) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
            }
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::string quote(const std::u16string& text)
{
    std::string out = "\"";
    for (char c : Utf16ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out + "\"";
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value forms after '=': each reads the rest of the line into type and data or fails with
// a reason.
using ValueParser = bool (*)(std::string_view rest, std::vector<BYTE>& data, const char*& why);

bool parseDword(std::string_view rest, std::vector<BYTE>& data, const char*& why)
{
    if (rest.empty() || rest.size() > 8) {
        why = "a dword needs 1 to 8 hexadecimal digits";
        return false;
    }
    DWORD v = 0;
    for (char c : rest) {
        int d = hexDigit(c);
        if (d < 0) {
            why = "a dword needs 1 to 8 hexadecimal digits";
            return false;
        }
        v = (v << 4) | static_cast<DWORD>(d);
    }
    data = {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 24)};
    return true;
}

bool parseHex(std::string_view rest, std::vector<BYTE>& data, const char*& why)
{
    data.clear();
    std::size_t pos = 0;
    while (pos < rest.size()) {
        int hi = pos + 1 < rest.size() ? hexDigit(rest[pos]) : -1;
        int lo = pos + 1 < rest.size() ? hexDigit(rest[pos + 1]) : -1;
        if (hi < 0 || lo < 0) {
            why = "binary data must be two-digit hexadecimal bytes separated by commas";
            return false;
        }
        data.push_back(static_cast<BYTE>(hi * 16 + lo));
        pos += 2;
        if (pos < rest.size()) {
            if (rest[pos] != ',' || pos + 1 == rest.size()) {
                why = "binary data must be two-digit hexadecimal bytes separated by commas";
                return false;
            }
            ++pos;
        }
    }
    return true;
}

bool parseString(std::string_view rest, std::vector<BYTE>& data, const char*& why)
{
    std::size_t pos = 0;
    std::optional<std::string> text = readQuoted(rest, pos);
    if (!text || pos != rest.size()) {
        why = "a text value must be one quoted text with \\\\ \\\" \\n \\r escapes";
        return false;
    }
    data = stringBytes(Utf8ToUtf16(*text));
    return true;
}

struct ValueForm {
    std::string_view prefix; // what follows '=' (the quote of a text stays part of the value)
    DWORD type;
    std::size_t skip; // characters of the prefix not part of the value
    ValueParser parse;
};

const ValueForm kValueForms[] = {
    {"dword:", REG_DWORD, 6, parseDword},
    {"hex:", REG_BINARY, 4, parseHex},
    {"\"", REG_SZ, 0, parseString},
};

// Calls f with each name of a key path, in order; empty names (doubled, leading or trailing
// backslashes) are passed over.
template <typename F>
void forEachKeyName(std::u16string_view path, F f)
{
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find(u'\\', pos);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        if (end > pos) {
            f(path.substr(pos, end - pos));
        }
        pos = end + 1;
    }
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

std::optional<std::u16string> RegistryStore::Canonical(std::u16string_view path)
{
    std::u16string out;
    forEachKeyName(path, [&](std::u16string_view name) {
        if (!out.empty()) {
            out += u'\\';
        }
        out += upper(name);
    });
    std::u16string_view root = std::u16string_view(out).substr(0, out.find(u'\\'));
    for (const char16_t* r : kRoots) {
        if (root == r) {
            return out;
        }
    }
    return std::nullopt;
}

bool RegistryStore::HasKey(std::u16string_view path) const
{
    return FindKey(path) != nullptr;
}

const RegistryStore::Key* RegistryStore::FindKey(std::u16string_view path) const
{
    std::optional<std::u16string> key = Canonical(path);
    if (!key) {
        return nullptr;
    }
    auto k = m_keys.find(*key);
    return k == m_keys.end() ? nullptr : &k->second;
}

RegistryStore::Key* RegistryStore::FindKey(std::u16string_view path)
{
    return const_cast<Key*>(std::as_const(*this).FindKey(path));
}

bool RegistryStore::CreateKey(std::u16string_view path)
{
    std::optional<std::u16string> key = Canonical(path);
    if (!key) {
        return false;
    }
    if (m_keys.count(*key)) {
        return false;
    }
    // Every key above exists too; they keep the spelling of the path that made them.
    std::u16string written;
    forEachKeyName(path, [&](std::u16string_view name) {
        if (!written.empty()) {
            written += u'\\';
        }
        written += name;
        std::u16string canonical = upper(written);
        if (!m_keys.count(canonical)) {
            m_keys[canonical].path = written;
        }
    });
    return true;
}

const RegistryStore::Value* RegistryStore::Find(std::u16string_view keyPath, std::u16string_view name) const
{
    const Key* key = FindKey(keyPath);
    if (!key) {
        return nullptr;
    }
    auto v = key->values.find(upper(name));
    return v == key->values.end() ? nullptr : &v->second;
}

bool RegistryStore::Set(std::u16string_view keyPath, std::u16string_view name, DWORD type, std::vector<BYTE> data)
{
    Key* key = FindKey(keyPath);
    if (!key) {
        return false;
    }
    Value& v = key->values[upper(name)];
    if (v.name.empty()) {
        v.name = name;
    }
    v.type = type;
    v.data = std::move(data);
    return true;
}

bool RegistryStore::Remove(std::u16string_view keyPath, std::u16string_view name)
{
    Key* key = FindKey(keyPath);
    return key && key->values.erase(upper(name)) != 0;
}

int RegistryStore::Parse(std::string_view text, std::ostream& log, std::string_view sourceName)
{
    m_keys.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    int bad = 0;
    std::optional<std::u16string> current; // the key the values belong to
    std::size_t lineNo = 0;
    auto reject = [&](const char* why) {
        log << sourceName << ":" << lineNo << ": " << why << "; line skipped\n";
        ++bad;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                current.reset();
                reject("a key line must be [ROOT\\path]");
                continue;
            }
            std::u16string path = Utf8ToUtf16(line.substr(1, line.size() - 2));
            if (!Canonical(path)) {
                current.reset();
                reject("unknown registry root");
                continue;
            }
            CreateKey(path);
            current = path;
            continue;
        }
        std::u16string name;
        std::size_t at = 0;
        if (line.front() == '@') {
            at = 1;
        } else if (line.front() == '"') {
            std::optional<std::string> quoted = readQuoted(line, at);
            if (!quoted) {
                reject("a value name must be a quoted text");
                continue;
            }
            name = Utf8ToUtf16(*quoted);
        } else {
            reject("not a key, a value or a comment");
            continue;
        }
        if (at >= line.size() || line[at] != '=') {
            reject("a value name must be followed by '='");
            continue;
        }
        if (!current) {
            reject("a value outside any key");
            continue;
        }
        std::string_view rest = line.substr(at + 1);
        const ValueForm* form = nullptr;
        for (const ValueForm& f : kValueForms) {
            if (rest.substr(0, f.prefix.size()) == f.prefix) {
                form = &f;
                break;
            }
        }
        if (!form) {
            reject("unknown value form (dword:, hex: or a quoted text)");
            continue;
        }
        std::vector<BYTE> data;
        const char* why = "bad value";
        if (!form->parse(rest.substr(form->skip), data, why)) {
            reject(why);
            continue;
        }
        Set(*current, name, form->type, std::move(data));
    }
    return bad;
}

std::string RegistryStore::Serialize() const
{
    std::string out;
    for (const auto& [canonical, key] : m_keys) {
        out += "[" + Utf16ToUtf8(key.path) + "]\n";
        for (const auto& [upperName, v] : key.values) {
            out += v.name.empty() ? std::string("@") : quote(v.name);
            out += '=';
            if (v.type == REG_DWORD && v.data.size() == 4) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x",
                              v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | (static_cast<DWORD>(v.data[3]) << 24));
                out += buf;
            } else if (v.type == REG_SZ) {
                out += quote(bytesString(v.data));
            } else {
                out += "hex:";
                for (std::size_t i = 0; i < v.data.size(); ++i) {
                    char buf[4];
                    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.data[i]);
                    out += buf;
                }
            }
            out += '\n';
        }
        out += '\n';
    }
    return out;
}
