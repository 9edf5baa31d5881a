#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Unless the caller chose drivers, render with no display at all and play sound into SDL's dummy
// device, so that the suite runs the same on a desktop, in CI and on a machine without a sound card.
class DriverDefaults : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The program's runs keep their settings and their saved run in a folder of this process,
        // never in the player's.
        std::string folder = "/tmp/gloomhold_render_tests_XXXXXX";
        if (mkdtemp(folder.data())) {
            m_dataFolder = folder;
            setenv("GLOOMHOLD_DATA_DIR", folder.c_str(), 1);
        }
    }
    void TearDown() override {
        if (!m_dataFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_dataFolder, ignored);
        }
    }

private:
    std::string m_dataFolder;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new DriverDefaults);

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep thread-local state in dynamically loaded code, and GCC 12's leak checker
// reads garbage bounds for that kind of storage under Debian 12's C library: its tracer crashes
// at exit, whichever test ran. Not following __tls_get_addr avoids that; the options given in
// ASAN_OPTIONS are applied on top of these.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
