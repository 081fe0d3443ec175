#pragma once
// Reads the UI description text of ui/ into a MugFileDesc and a list of pictures to draw. The
// format is described in ui/README.md: one statement per line, words separated by blanks, texts
// in double quotes (UTF-8), key=value options, "#" comments.

#include <map>
#include <string>
#include <vector>

#include "mug/MugDesc.h"
#include "PictureMaker.h"

class UiSource {
public:
    // Parses one file; false with a "file:line: message" in error().
    bool ParseFile(const std::string& path);
    bool ParseText(const std::string& text, const std::string& fileName);
    // Draws the pictures, fills the resources and object images and sorts the resource table.
    bool Finish(MugFileDesc* out);
    const std::string& error() const { return m_error; }
    // Pictures parsed from now on are drawn from the night palette.
    void SetNight(bool night) { m_night = night; }
    // The pictures read so far, by name.
    const std::map<std::string, PictureSpec>& pictures() const { return m_pictures; }

private:
    bool Statement(const std::vector<std::string>& words);
    bool Object(const std::vector<std::string>& words);
    bool Fail(const std::string& message);

    MugFileDesc m_desc;
    std::map<std::string, PictureSpec> m_pictures;
    std::vector<std::string> m_resources;                     // pictures listed in the resource table
    struct ImageRef {
        std::size_t scene, group, object;
        std::string picture;
        bool statesGiven = false; // the object names its own states (states=)
    };
    std::vector<ImageRef> m_imageRefs; // objects whose own image is a drawn picture
    std::string m_error;
    std::string m_file;
    int m_line = 0;
    bool m_night = false;
};
