/*
 * Turns the program's arguments into a DesktopOptions, or into one message saying what was wrong.
 * parseCommandLine reads the arguments from left to right, using the small parsers for numbers and
 * sizes, and stops at the first error. Only then does it check the options against each other, so
 * the order in which they were typed does not matter there. The result may be partly filled when
 * there is an error, so callers should ask ok() before using the options.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace desktop {
namespace {

// Larger than any screen, small enough that width × height × 4 bytes cannot overflow.
constexpr long kMaxWindowSide = 16384;
// About a week of frames at 30 per second: a typo of a few extra digits is caught.
constexpr long kMaxFrames = 20000000;
// The largest uint32_t, the type of DesktopOptions::seed. It is a long long because long has only
// 32 bits on some platforms.
constexpr long long kMaxSeed = 4294967295LL;
constexpr long kMaxFloors = 1000000;

// Reads a whole decimal number between low and high, both included. The range is checked in long
// long before the cast, so the limits passed in must fit Number. On failure out keeps its old
// value.
template <typename Number>
bool parseWhole(const std::string& text, long long low, long long high, Number& out) {
    // strtoll alone would accept a sign or a leading space, as in "+5" or " 5".
    if (text.empty() || text[0] == '+' || text[0] == '-' || text[0] == ' ') {
        return false;
    }
    // strtoll reports overflow through errno but never clears it, so a value left by an earlier
    // call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // end must have reached the end of the text: "12x" stops at the x, and "abc" stops at its
    // first letter.
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = static_cast<Number>(value);
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960, while "x960" fails on the empty width and
// "540x960x2" on the height "960x2". A good width is stored even when the height then fails, so
// the result counts only when this returns true.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && parseWhole(text.substr(0, x), 1, kMaxWindowSide, width) &&
           parseWhole(text.substr(x + 1), 1, kMaxWindowSide, height);
}

// A screenshot is written after the frames have run; a folder that is not there is said at once,
// before a window opens for nothing.
bool screenshotFolderExists(const std::string& file) {
    // A bare name such as "shot.png" has no parent path and means the current folder, which is
    // accepted.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code error;
    // With the error code passed in, a folder that cannot be examined gives false instead of an
    // exception.
    return folder.empty() || std::filesystem::is_directory(folder, error);
}

} // namespace

// The defaults and limits in this text are typed by hand. A change to the constants above, or to
// the defaults in DesktopOptions, has to be repeated here and in the error messages below.
std::string usage() {
    return "Usage: gloomhold [options]\n"
           "  --window WxH         window size in pixels (default 540x960)\n"
           "  --fullscreen         fill the screen\n"
           "  --resources DIR      read the game's files from DIR\n"
           "  --screenshot FILE    write the last frame to FILE (PNG) and exit\n"
           "  --frames N           run N frames, then exit (1 with --screenshot unless given)\n"
           "  --headless           no window, no GL, no sound device; a virtual clock\n"
           "  --seed N             seed every random draw with N (0 to 4294967295): same seed and\n"
           "                       same input, same run\n"
           "  --input FILE         play the pointer events of FILE (one a line: seconds, down|move|up|tap,\n"
           "                       x and y in window pixels from the top left; # starts a comment)\n"
           "  --autoplay           the game plays itself through its screens, one line per floor\n"
           "  --floors N           with --autoplay: stop after N floors reached (1 to 1000000)\n"
           "  --seconds N          with --autoplay: stop after N seconds of real time\n"
           "  --record FILE        write the seed, the settings, the saved run and every touch and\n"
           "                       key to FILE, to play it again\n"
           "  --replay FILE        play a recording again, to the frame it ended on, in a data folder\n"
           "                       of its own: the player's settings and saved run stay untouched\n"
           "  --version            the version, then exit\n"
           "  --help               this text\n"
           "\n"
           "Keys: Q W E / A S D or keypad 7 8 9 / 1 2 3 step or attack that way (Up / Down straight),\n"
           "held they keep walking; Shift + a direction turns. Space or keypad 5 waits, > or Enter\n"
           "takes the stairs. G the item underfoot, T darts, I the items (the direction keys, Page Up /\n"
           "Page Down and Enter inside; Up / Down and Enter in a menu), M map, L history, O options\n"
           "(Left / Right move a slider). Y / N answer a question, Esc closes what is open (else the\n"
           "options). F11 or Alt+Enter fullscreen, Ctrl+Q quits.\n"
           "Gamepad: the left stick or the d-pad walks, A confirms or waits, B goes back, X the item\n"
           "underfoot, Y the items, the shoulders turn its pages.\n"
           "\n"
           "Files: the game's files are read from ../share/gloomhold beside the program unless\n"
           "--resources names a folder. Settings are kept in $GLOOMHOLD_DATA_DIR, else\n"
           "$XDG_DATA_HOME/gloomhold, else ~/.local/share/gloomhold.\n";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    DesktopOptions& options = result.options;
    bool framesGiven = false;
    for (size_t i = 0; i < arguments.size() && result.ok(); ++i) {
        const std::string& flag = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Takes the next argument and moves i past it, so that the loop does not read it as a
        // flag. It must be called only once per flag, as a second call would swallow another
        // argument.
        const auto value = [&]() -> std::string { return hasValue ? arguments[++i] : std::string(); };

        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--version") {
            options.version = true;
        } else if (flag == "--fullscreen") {
            options.fullscreen = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--window" || flag == "--resources" || flag == "--screenshot" ||
                   flag == "--frames" || flag == "--seed" || flag == "--input" || flag == "--floors" ||
                   flag == "--seconds" || flag == "--record" || flag == "--replay") {
            if (!hasValue) {
                result.error = flag + " needs a value";
                break;
            }
            const std::string given = value();
            // Each condition in this chain also stores the number when it parses. Success makes
            // the condition false, and the remaining ones are then false too because they name
            // other flags, so no message is set.
            if (flag == "--window" && !parseWindowSize(given, options.windowWidth, options.windowHeight)) {
                result.error =
                    "--window wants WIDTHxHEIGHT in pixels (1 to 16384 each, e.g. 540x960), not \"" + given +
                    "\"";
            } else if (flag == "--frames" && !parseWhole(given, 1, kMaxFrames, options.frames)) {
                result.error =
                    "--frames wants a whole number of frames from 1 to 20000000, not \"" + given + "\"";
            } else if (flag == "--seed" && !parseWhole(given, 0, kMaxSeed, options.seed)) {
                result.error = "--seed wants a whole number from 0 to 4294967295, not \"" + given + "\"";
            } else if (flag == "--floors" && !parseWhole(given, 1, kMaxFloors, options.floors)) {
                result.error =
                    "--floors wants a whole number of floors from 1 to 1000000, not \"" + given + "\"";
            } else if (flag == "--seconds" && !parseWhole(given, 1, kMaxFrames, options.seconds)) {
                result.error =
                    "--seconds wants a whole number of seconds from 1 to 20000000, not \"" + given + "\"";
            } else if ((flag == "--resources" || flag == "--screenshot" || flag == "--input" ||
                        flag == "--record" || flag == "--replay") &&
                       given.empty()) {
                // An empty path has to be refused here, because the later checks read an empty
                // string as the option not being given.
                result.error = flag + " needs a non-empty path";
            }
            // Or-ed with the old value, so that flags read later do not clear it. It is what tells
            // "--seed 0" from no seed at all.
            options.seeded = options.seeded || flag == "--seed";
            options.windowSizeGiven = options.windowSizeGiven || flag == "--window";
            framesGiven = framesGiven || flag == "--frames";
            if (flag == "--resources") {
                options.resourcesDir = given;
            } else if (flag == "--screenshot") {
                options.screenshotFile = given;
            } else if (flag == "--input") {
                options.inputFile = given;
            } else if (flag == "--record") {
                options.recordFile = given;
            } else if (flag == "--replay") {
                options.replayFile = given;
            }
        } else {
            result.error = "unknown argument \"" + flag + "\"";
        }
    }
    // From here on each check first asks ok(), so the first message found is the one reported.
    if (result.ok() && options.headless && !options.screenshotFile.empty()) {
        result.error = "--screenshot needs a window to draw in; it cannot be used with --headless";
    }
    if (result.ok() && !options.screenshotFile.empty() && !screenshotFolderExists(options.screenshotFile)) {
        result.error = "--screenshot: the folder of \"" + options.screenshotFile + "\" does not exist";
    }
    const int inputs = (options.autoplay ? 1 : 0) + (options.inputFile.empty() ? 0 : 1) +
                       (options.replayFile.empty() ? 0 : 1);
    if (result.ok() && inputs > 1) {
        result.error = "--autoplay, --input and --replay each play the whole run; give one of them";
    }
    // Both are at least 1 when given, so a value above 0 means that the flag was used.
    if (result.ok() && !options.autoplay && (options.floors > 0 || options.seconds > 0)) {
        result.error = "--floors and --seconds bound an --autoplay run";
    }
    if (result.ok() && !options.replayFile.empty() && (options.seeded || !options.recordFile.empty())) {
        result.error = "--replay takes its seed from the recording; --seed and --record cannot go with it";
    }
    // Zero frames would mean running until the window is closed. "--screenshot a.png" therefore
    // runs one frame, while adding "--frames 90" keeps 90.
    if (result.ok() && !options.screenshotFile.empty() && !framesGiven) {
        options.frames = 1;
    }
    return result;
}

} // namespace desktop
