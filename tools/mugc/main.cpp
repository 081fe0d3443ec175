// mugc: compiles the UI description files of ui/ into basic6.mug, or draws the program's own
// bitmap resources.
//   mugc [--night] OUTPUT.mug FILE...
//   mugc --day-night DAY.mug NIGHT.mug FILE...
//   mugc --program-bitmaps FOLDER
// --night draws the pictures from the night palette of the design (ui/DESIGN.md). --day-night
// writes both sets at once with one layout: the night file's pictures lie where the day file's
// do, so that the navigator can read its pictures from either (a set compiled alone is stored
// by its own pictures, which may lay it out otherwise).
// Scenes are written in the order of the files given and of their statements.
#include <cstdio>
#include <string>
#include <vector>

#include "../ToolCommandLine.h"
#include "ProgramBitmaps.h"
#include "UiSource.h"
#include "mug/MugWriter.h"

namespace {

const char kUsage[] = "usage: mugc [--night] OUTPUT.mug FILE...\n"
                      "       mugc --day-night DAY.mug NIGHT.mug FILE...\n"
                      "       mugc --program-bitmaps FOLDER\n";

// The description of the files given, drawn from the night palette or the day one.
bool Compile(bool night, int argc, char** argv, int first, MugFileDesc* desc)
{
    UiSource source;
    source.SetNight(night);
    for (int i = first; i < argc; ++i)
        if (!source.ParseFile(argv[i])) {
            std::fprintf(stderr, "mugc: %s\n", source.error().c_str());
            return false;
        }
    if (!source.Finish(desc)) {
        std::fprintf(stderr, "mugc: %s\n", source.error().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto answered = AnswerHelpOrRefuse("mugc", kUsage, 2, argc, argv, 1,
                                                 {{"--night", false}, {"--day-night", false}, {"--program-bitmaps", false}}))
        return *answered;
    if (argc < 3) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const std::string option = argv[1];
    std::string error;
    if (option == "--program-bitmaps") {
        if (!ProgramBitmaps::WriteAll(argv[2], &error)) {
            std::fprintf(stderr, "mugc: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::vector<std::string> outputs;
    std::vector<bool> nights;
    int first = 1;
    if (option == "--day-night" && argc >= 5) {
        outputs = {argv[2], argv[3]};
        nights = {false, true};
        first = 4;
    } else if (option == "--night" && argc >= 4) {
        outputs = {argv[2]};
        nights = {true};
        first = 3;
    } else if (option.rfind("--", 0) != 0) {
        outputs = {argv[1]};
        nights = {false};
        first = 2;
    } else {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::vector<MugFileDesc> descs(outputs.size());
    std::vector<const MugFileDesc*> set;
    for (std::size_t c = 0; c < outputs.size(); ++c) {
        if (!Compile(nights[c], argc, argv, first, &descs[c]))
            return 1;
        set.push_back(&descs[c]);
    }
    if (!MugWriter::WriteFiles(set, outputs, &error)) {
        std::fprintf(stderr, "mugc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
