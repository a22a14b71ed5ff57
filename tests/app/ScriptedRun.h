#pragma once
// A headless run of the assembled program driven by an input script, as
// `astrolabe run --headless --input FILE` makes it: what the scenario tests that judge the
// run's report share. The script is written to a file of the test's own, removed afterwards.

#include "Globals.h"
#include "app/runners/HeadlessRunner.h"
#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override { Globals::resetForTests(); }
    void TearDown() override {
        Globals::resetForTests();
        if (!scriptPath.empty()) std::filesystem::remove(scriptPath);
    }

    /// A run of so many frames from 2030-06-01 12:00 UTC, starting at the main menu.
    static HeadlessRunner::Options optionsFor(long frames) {
        HeadlessRunner::Options options;
        options.frames = frames;
        options.start = *DateTime::parseIso8601("2030-06-01T12:00:00Z");
        return options;
    }

    /// Runs the script with the options; a run that fails fails the test and gives an empty
    /// report.
    HeadlessRunner::Report run(const std::string& script, HeadlessRunner::Options options) {
        // The process id keeps the files of two test runs at once (two presets) apart.
        scriptPath = std::filesystem::temp_directory_path() /
                     ("astrolabe_script_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        std::ofstream(scriptPath) << script;
        options.inputScript = scriptPath.string();
        std::string error;
        auto report = HeadlessRunner::run(options, &error);
        EXPECT_TRUE(report) << error;
        return report ? *report : HeadlessRunner::Report{};
    }
    HeadlessRunner::Report run(const std::string& script, long frames) {
        return run(script, optionsFor(frames));
    }

    static bool shows(const HeadlessRunner::Report& r, const std::string& widget) {
        return r.texts.count(widget) != 0;
    }

    std::filesystem::path scriptPath;
};
