#include "UiSource.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "mug/MugWriter.h"
#include "platform/Text.h"

namespace {

// Splits a line into words; a double-quoted run (which may hold blanks) stays one word with its
// quotes removed; a word starting with "#" starts a comment.
bool SplitWords(const std::string& line, std::vector<std::string>* words)
{
    std::string word;
    bool inQuotes = false, any = false;
    for (char c : line) {
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            else
                word += c;
        } else if (c == '"') {
            inQuotes = true;
            any = true;
        } else if (c == '#' && word.empty() && !any) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any || !word.empty())
                words->push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty())
        words->push_back(word);
    return !inQuotes;
}

bool ToInt(const std::string& s, long lo, long hi, long* out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (*end || v < lo || v > hi)
        return false;
    *out = v;
    return true;
}

// Comma- (or semicolon-) separated integers.
bool ToInts(const std::string& s, std::size_t minCount, std::size_t maxCount, long lo, long hi, std::vector<long>* out)
{
    std::string part;
    std::stringstream in(s);
    out->clear();
    while (std::getline(in, part, ',')) {
        long v;
        if (!ToInt(part, lo, hi, &v))
            return false;
        out->push_back(v);
    }
    return out->size() >= minCount && out->size() <= maxCount;
}

// "#RRGGBB" as a COLORREF.
// "a|b|c" as its texts.
std::vector<std::u16string> BarSeparated(const std::string& value)
{
    std::vector<std::u16string> texts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = value.find('|', start);
        texts.push_back(Utf8ToUtf16(value.substr(start, bar - start)));
        if (bar == std::string::npos)
            return texts;
        start = bar + 1;
    }
}

bool ToColor(const std::string& s, COLORREF* out)
{
    if (s.size() != 7 || s[0] != '#')
        return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end)
        return false;
    *out = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    return true;
}

} // namespace

bool UiSource::Fail(const std::string& message)
{
    m_error = m_file + ":" + std::to_string(m_line) + ": " + message;
    return false;
}

bool UiSource::ParseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseText(text.str(), path);
}

bool UiSource::ParseText(const std::string& text, const std::string& fileName)
{
    m_file = fileName;
    m_line = 0;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        ++m_line;
        std::vector<std::string> words;
        if (!SplitWords(line, &words))
            return Fail("unterminated quote");
        if (!words.empty() && !Statement(words))
            return false;
    }
    return true;
}

bool UiSource::Statement(const std::vector<std::string>& w)
{
    const std::string& verb = w[0];
    long v = 0;
    if (verb == "screen") {
        long width, height;
        if (w.size() != 3 || !ToInt(w[1], 1, 4096, &width) || !ToInt(w[2], 1, 4096, &height))
            return Fail("screen WIDTH HEIGHT");
        m_desc.screenWidth = static_cast<WORD>(width);
        m_desc.screenHeight = static_cast<WORD>(height);
        return true;
    }
    if (verb == "picture") {
        // picture NAME KIND WIDTHxHEIGHT [frames=N] [color=#RRGGBB] [colors=#RRGGBB,...] [border=#RRGGBB] [disabled=#RRGGBB]
        // [first=N]
        if (w.size() < 4)
            return Fail("picture NAME KIND WIDTHxHEIGHT [options]");
        PictureSpec p;
        p.kind = w[2];
        std::size_t x = w[3].find('x');
        if (x == std::string::npos || !ToInt(w[3].substr(0, x), 1, 2048, &v))
            return Fail("bad picture size " + w[3]);
        p.width = static_cast<int>(v);
        if (!ToInt(w[3].substr(x + 1), 1, 1024, &v))
            return Fail("bad picture size " + w[3]);
        p.height = static_cast<int>(v);
        for (std::size_t i = 4; i < w.size(); ++i) {
            std::size_t eq = w[i].find('=');
            std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            if (key == "frames" && ToInt(value, 1, 255, &v))
                p.frames = static_cast<int>(v);
            else if (key == "color" && ToColor(value, &p.color))
                continue;
            else if (key == "border" && ToColor(value, &p.border))
                continue;
            else if (COLORREF c = 0; key == "disabled" && ToColor(value, &c))
                p.disabled = static_cast<long>(c);
            else if (key == "colors") {
                // colors=#RRGGBB,#RRGGBB: one colour per frame.
                std::size_t start = 0;
                for (;;) {
                    const std::size_t comma = value.find(',', start);
                    COLORREF c = 0;
                    if (!ToColor(value.substr(start, comma - start), &c))
                        return Fail("bad picture option " + w[i]);
                    p.colors.push_back(c);
                    if (comma == std::string::npos)
                        break;
                    start = comma + 1;
                }
            } else if (key == "labels") {
                // labels=a|b|c: one caption per frame.
                p.labels = BarSeparated(value);
            } else if (key == "captions") {
                p.frameCaptions = BarSeparated(value);
            } else if (key == "first" && ToInt(value, 0, 255, &v)) {
                p.first = static_cast<int>(v);
            } else if (key == "looks") {
                std::vector<long> n;
                if (!ToInts(value, 1, 255, 0, 3, &n))
                    return Fail("bad picture option " + w[i]);
                p.looks.assign(n.begin(), n.end());
            } else if (key == "turns" && ToInt(value, 1, 255, &v)) {
                p.turns = static_cast<int>(v);
            } else if (key == "role" && !value.empty()) {
                p.role = value;
            } else if (key == "icon" && !value.empty()) {
                p.icon = value;
            } else if (key == "icons" && !value.empty()) {
                // icons=a|b|c: one icon per frame (an icon picture's kinds of a mark).
                for (const std::u16string& name : BarSeparated(value))
                    p.frameIcons.push_back(Utf16ToUtf8(name));
            } else if (key == "caption" && !value.empty()) {
                p.caption = Utf8ToUtf16(value);
            } else if (key == "lines" && !value.empty()) {
                p.lines = BarSeparated(value);
            } else if (key == "linebox") {
                std::vector<long> n;
                if (!ToInts(value, 4, 4, 0, 4096, &n) || n[2] <= n[0] || n[3] <= n[1])
                    return Fail("bad picture option " + w[i]);
                p.lineLeft = int(n[0]), p.lineTop = int(n[1]), p.lineRight = int(n[2]), p.lineBottom = int(n[3]);
            } else if (key == "track") {
                std::vector<long> n;
                if (!ToInts(value, 4, 4, 0, 4096, &n))
                    return Fail("bad picture option " + w[i]);
                p.trackLeft = int(n[0]), p.trackTop = int(n[1]), p.trackRight = int(n[2]), p.trackBottom = int(n[3]);
            } else
                return Fail("bad picture option " + w[i]);
        }
        if (m_pictures.count(w[1]))
            return Fail("picture " + w[1] + " defined twice");
        p.night = m_night;
        m_pictures[w[1]] = p;
        return true;
    }
    if (verb == "resource") {
        if (w.size() != 2)
            return Fail("resource PICTURE");
        m_resources.push_back(w[1]);
        return true;
    }
    if (verb == "scene") {
        if (w.size() != 2)
            return Fail("scene NAME");
        if (m_desc.scenes.size() >= 255)
            return Fail("more than 255 scenes");
        m_desc.scenes.push_back(MugSceneDesc{Utf8ToUtf16(w[1]), 0, {}});
        return true;
    }
    if (verb == "group") {
        // group NUMBER NAME [kind=N] [fixed=1] [listtype=N] [rows=N] [columns=N] [gap=N]
        if (m_desc.scenes.empty())
            return Fail("group outside a scene");
        auto& groups = m_desc.scenes.back().groups;
        if (w.size() < 3 || !ToInt(w[1], 0, 254, &v) || static_cast<std::size_t>(v) != groups.size())
            return Fail("group NUMBER NAME: the number must be the group's position " + std::to_string(groups.size()));
        MugGroupDesc g;
        g.number = static_cast<BYTE>(v);
        g.name = Utf8ToUtf16(w[2]);
        for (std::size_t i = 3; i < w.size(); ++i) {
            std::size_t eq = w[i].find('=');
            std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            if (!ToInt(value, 0, 255, &v))
                return Fail("bad group option " + w[i]);
            BYTE b = static_cast<BYTE>(v);
            if (key == "kind") g.kind = b;
            else if (key == "fixed") g.fixed = b;
            else if (key == "listtype") g.listType = b;
            else if (key == "rows") g.rows = b;
            else if (key == "columns") g.columns = b;
            else if (key == "gap") g.gapObjects = b;
            else return Fail("bad group option " + w[i]);
        }
        groups.push_back(g);
        return true;
    }
    if (verb == "button" || verb == "image" || verb == "polygon" || verb == "skip")
        return Object(w);
    return Fail("unknown statement " + verb);
}

bool UiSource::Object(const std::vector<std::string>& w)
{
    if (m_desc.scenes.empty() || m_desc.scenes.back().groups.empty())
        return Fail("object outside a group");
    MugGroupDesc& group = m_desc.scenes.back().groups.back();
    if (group.objects.size() >= 255)
        return Fail("more than 255 entries in a group");
    MugObjectDesc d;
    if (w[0] == "skip") {
        d.type = 2;
        group.objects.push_back(d);
        return true;
    }
    // Entries of type 2 create no object, so the number counts the objects only.
    std::size_t position = std::count_if(group.objects.begin(), group.objects.end(),
                                         [](const MugObjectDesc& o) { return o.type != 2; });
    long v = 0;
    if (w.size() < 3 || !ToInt(w[1], 0, 254, &v) || static_cast<std::size_t>(v) != position)
        return Fail(w[0] + " NUMBER NAME: the number must be the object's position " + std::to_string(position));
    d.type = w[0] == "image" ? 0 : w[0] == "button" ? 1 : 3;
    d.number = static_cast<BYTE>(v);
    d.name = Utf8ToUtf16(w[2]);
    std::string picture;
    bool statesGiven = false;
    std::vector<long> n;
    for (std::size_t i = 3; i < w.size(); ++i) {
        std::size_t eq = w[i].find('=');
        if (eq == std::string::npos)
            return Fail("option without value " + w[i]);
        const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
        bool ok = true;
        if (key == "rect") {
            ok = ToInts(value, 4, 4, 0, 65535, &n);
            if (ok)
                d.left = WORD(n[0]), d.top = WORD(n[1]), d.right = WORD(n[2]), d.bottom = WORD(n[3]);
        } else if (key == "text") {
            d.text = Utf8ToUtf16(value);
            ok = d.text.size() <= 255;
        } else if (key == "values") {
            ok = ToInts(value, 1, 3, 0, 65535, &n);
            for (std::size_t k = 0; ok && k < n.size(); ++k)
                d.userValue[k] = WORD(n[k]);
        } else if (key == "state") {
            ok = ToInts(value, 1, 16, 0, 65535, &n);
            for (std::size_t k = 0; ok && k < n.size(); ++k)
                d.stateTable[2 * k] = BYTE(n[k] & 0xFF), d.stateTable[2 * k + 1] = BYTE(n[k] >> 8);
        } else if (key == "hit") {
            ok = ToInts(value, 2, 2, 0, 255, &n);
            if (ok)
                d.hitEdges = BYTE(n[0]), d.hitMargin = BYTE(n[1]);
        } else if (key == "border") {
            std::size_t comma = value.find(',');
            ok = comma != std::string::npos && ToInt(value.substr(0, comma), 0, 255, &v) &&
                 ToColor(value.substr(comma + 1), &d.borderColor);
            d.borderWidth = BYTE(v);
        } else if (key == "fill") {
            ok = ToColor(value, &d.fillColor);
        } else if (key == "points") {
            std::stringstream in(value);
            std::string pair;
            while (ok && std::getline(in, pair, ';')) {
                ok = ToInts(pair, 2, 2, 0, 65535, &n);
                if (ok)
                    d.points.push_back({WORD(n[0]), WORD(n[1])});
            }
        } else if (key == "states") {
            statesGiven = true;
            ok = ToInts(value, 4, 4, 0, 255, &n);
            for (std::size_t k = 0; ok && k < 4; ++k)
                d.stateFrames[k] = BYTE(n[k]);
        } else if (key == "textoffset") {
            ok = ToInts(value, 2, 2, 0, 65535, &n);
            if (ok)
                d.textOffsetX = WORD(n[0]), d.textOffsetY = WORD(n[1]);
        } else if (key == "picture") {
            picture = value;
        } else {
            static const std::pair<const char*, BYTE MugObjectDesc::*> bytes[] = {
                {"behavior", &MugObjectDesc::behavior}, {"opacity", &MugObjectDesc::opacity},
                {"transparent", &MugObjectDesc::transparent}, {"fps", &MugObjectDesc::fps},
                {"mirror", &MugObjectDesc::mirrorable}, {"tag", &MugObjectDesc::tag},
                {"filled", &MugObjectDesc::filled}, {"frames", &MugObjectDesc::frameCount},
                {"kind", &MugObjectDesc::imageKind}, {"nomirror", &MugObjectDesc::noMirror}};
            ok = false;
            for (const auto& [name, field] : bytes)
                if (key == name && ToInt(value, 0, 255, &v)) {
                    d.*field = BYTE(v);
                    ok = true;
                }
        }
        if (!ok)
            return Fail("bad option " + w[i]);
    }
    if (d.type == 3 && !d.points.empty()) {
        // The stored rectangle of a polygon is the box of its points.
        auto [minX, maxX] = std::minmax_element(d.points.begin(), d.points.end(),
                                                [](auto& a, auto& b) { return a.x < b.x; });
        auto [minY, maxY] = std::minmax_element(d.points.begin(), d.points.end(),
                                                [](auto& a, auto& b) { return a.y < b.y; });
        d.left = minX->x, d.right = maxX->x, d.top = minY->y, d.bottom = maxY->y;
    }
    if (d.type == 0) {
        d.frameWidth = WORD(d.right - d.left);
        d.frameHeight = WORD(d.bottom - d.top);
    }
    if (!picture.empty()) {
        if (d.type != 0)
            return Fail("only images carry their own picture");
        m_imageRefs.push_back({m_desc.scenes.size() - 1, m_desc.scenes.back().groups.size() - 1,
                               group.objects.size(), picture, statesGiven});
    }
    group.objects.push_back(d);
    return true;
}

bool UiSource::Finish(MugFileDesc* out)
{
    m_file = "(pictures)";
    m_line = 0;
    std::map<std::string, std::vector<std::uint8_t>> drawn;
    auto draw = [&](const std::string& name) -> const std::vector<std::uint8_t>* {
        auto it = m_pictures.find(name);
        if (it == m_pictures.end()) {
            Fail("no picture named " + name);
            return nullptr;
        }
        auto& bytes = drawn[name];
        if (bytes.empty()) {
            std::string error;
            bytes = PictureMaker::Draw(it->second, &error);
            if (bytes.empty()) {
                Fail(name + ": " + error);
                return nullptr;
            }
        }
        return &bytes;
    };
    for (const ImageRef& r : m_imageRefs) {
        const auto* bytes = draw(r.picture);
        if (!bytes)
            return false;
        MugObjectDesc& d = m_desc.scenes[r.scene].groups[r.group].objects[r.object];
        const PictureSpec& spec = m_pictures[r.picture];
        d.image = *bytes;
        d.fileName = Utf8ToUtf16(r.picture);
        d.frameWidth = WORD(spec.width);
        d.frameHeight = WORD(spec.height);
        d.frameCount = BYTE(spec.frames);
        // A button of the design, and a list row, shows its pressed, disabled and selected frames
        // unless the object names its own (states=): the stage marks the focused row selected.
        const BYTE unset[4] = {0, 255, 255, 255};
        const bool button = !spec.role.empty() && spec.kind == "face";
        if ((button || spec.kind == "row") && spec.labels.empty() && spec.frames >= 4 && !r.statesGiven &&
            std::equal(d.stateFrames, d.stateFrames + 4, unset)) {
            for (BYTE k = 0; k < 4; ++k)
                d.stateFrames[k] = k;
            // A row without a disabled face of its own shows its normal frame while disabled (the
            // program greys what it writes on it): the stage is not told of a frame that looks the
            // same.
            if (spec.kind == "row" && spec.disabled < 0)
                d.stateFrames[2] = 0;
        }
    }
    DWORD id = 1;
    for (const std::string& name : m_resources) {
        const auto* bytes = draw(name);
        if (!bytes)
            return false;
        MugResourceDesc r;
        r.id = id++;
        r.name = Utf8ToUtf16(name);
        r.frameCount = BYTE(m_pictures[name].frames);
        r.data = *bytes;
        m_desc.resources.push_back(std::move(r));
    }
    MugWriter::SortResources(m_desc);
    *out = m_desc;
    return true;
}
