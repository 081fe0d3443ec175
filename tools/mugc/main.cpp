// mugc: compiles the UI description files of ui/ into basic6.mug, or draws the program's own
// bitmap resources.
//   mugc [--night] OUTPUT.mug FILE...
//   mugc --program-bitmaps FOLDER
// --night draws the pictures from the night palette of the design (ui/DESIGN.md).
// Scenes are written in the order of the files given and of their statements.
#include <cstdio>
#include <string>

#include "ProgramBitmaps.h"
#include "UiSource.h"
#include "mug/MugWriter.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mugc [--night] OUTPUT.mug FILE...\n       mugc --program-bitmaps FOLDER\n");
        return 2;
    }
    if (std::string(argv[1]) == "--program-bitmaps") {
        std::string error;
        if (!ProgramBitmaps::WriteAll(argv[2], &error)) {
            std::fprintf(stderr, "mugc: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    UiSource source;
    int first = 1;
    if (std::string(argv[1]) == "--night") {
        source.SetNight(true);
        first = 2;
    }
    if (first + 1 >= argc) {
        std::fprintf(stderr, "usage: mugc [--night] OUTPUT.mug FILE...\n");
        return 2;
    }
    const char* output = argv[first];
    for (int i = first + 1; i < argc; ++i)
        if (!source.ParseFile(argv[i])) {
            std::fprintf(stderr, "mugc: %s\n", source.error().c_str());
            return 1;
        }
    MugFileDesc desc;
    if (!source.Finish(&desc)) {
        std::fprintf(stderr, "mugc: %s\n", source.error().c_str());
        return 1;
    }
    std::string error;
    if (!MugWriter::WriteFile(desc, output, &error)) {
        std::fprintf(stderr, "mugc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
