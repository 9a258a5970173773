// The built KorvexAP in a scratch install: it starts the main program beside itself, by its
// absolute path, in the working folder, and never the program of that name lying in the
// working folder or on PATH.

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Install {
  testsupport::TempFolder root;
  fs::path own_dir = root.path() / "install";
  fs::path work_dir = root.path() / "work";
  fs::path record = root.path() / "record.txt";
  fs::path planted_record = root.path() / "planted.txt";

  Install() {
    fs::create_directories(own_dir);
    fs::create_directories(work_dir / "Language");
    fs::copy_file(KORVEX_LAUNCHER_PATH, own_dir / "KorvexAP");
    fs::copy_file(KORVEX_STUB_PATH, own_dir / "RavikAP");
    // The program of the same name in the working folder: it records elsewhere if it runs.
    fs::copy_file(KORVEX_STUB_PATH, work_dir / "RavikAP");
  }

  // Runs the copied launcher in the working folder, without a display; its exit status.
  int run(const fs::path& record_to) const {
    std::vector<std::string> env = {
        "KORVEX_STUB_RECORD=" + record_to.string(),
        "LD_LIBRARY_PATH=" + std::string(KORVEX_LIBRARY_DIR),
        // A working-folder entry on PATH must not matter either.
        "PATH=" + work_dir.string() + ":/usr/bin:/bin",
        "LANG=ja_JP.UTF-8",
    };
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string program = (own_dir / "KorvexAP").string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
    pid_t pid = 0;
    const int rc =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

bool appears_within_seconds(const fs::path& file, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(LauncherProcess, StartsTheProgramBesideItselfInTheWorkingFolder) {
  Install install;
  const fs::path cfg = install.work_dir / "Language" / "lang.cfg";
  install.root.write("work/Language/lang.cfg", "FirstStart=1\r\nLangID=0\r\n##end##\r\n");
  // The planted program would write the same record; the record's exe tells them apart.
  EXPECT_EQ(install.run(install.record), 0);
  ASSERT_TRUE(appears_within_seconds(install.record, 10));
  const std::string own = fs::canonical(install.own_dir / "RavikAP").string();
  EXPECT_EQ(testsupport::ReadFile(install.record),
            "exe=" + own + "\ncwd=" + fs::canonical(install.work_dir).string() +
                "\narg=" + (install.own_dir / "RavikAP").string() + "\narg=--language=ja\n");
  EXPECT_EQ(testsupport::ReadFile(cfg), "FirstStart=0\r\nLangID=1\r\n##end##\r\n");
}

TEST(LauncherProcess, MissingMainProgramFailsAndStillWritesTheFile) {
  Install install;
  fs::remove(install.own_dir / "RavikAP");
  EXPECT_EQ(install.run(install.planted_record), 1);
  // Give a wrongly started program the time to show itself.
  EXPECT_FALSE(appears_within_seconds(install.planted_record, 1));
  EXPECT_EQ(testsupport::ReadFile(install.work_dir / "Language" / "lang.cfg"),
            "FirstStart=0\r\nLangID=0\r\n##end##\r\n");
}

}  // namespace
