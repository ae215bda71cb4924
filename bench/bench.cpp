// Times the editor on a full game. Every figure is also given as a ratio to a yardstick from the same run.
// KV2ED_REPEATS=1 makes a short run of it, which shows that it still runs through but gives no figure to rely on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/datastar.h"
#include "model/dataunit.h"
#include "platform/runtime/clock.h"
#include "support/game.h"
#include "support/stage.h"
#include "support/user.h"

namespace kv2ed::test {
namespace {

constexpr int kUsualRepeats = 11;
constexpr User kUser;

struct ClockWithoutPauses : Clock {
  void Sleep(std::chrono::milliseconds /*duration*/) override {}
};

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

int Repeats() {
  static const int repeats = [] {
    const char* asked = std::getenv("KV2ED_REPEATS");
    const int count = asked != nullptr ? std::stoi(asked) : kUsualRepeats;
    if (count < 1) throw std::invalid_argument("KV2ED_REPEATS must be at least 1");
    return count;
  }();
  return repeats;
}

double MedianOf(const std::function<double()>& measure) {
  std::vector<double> values(Repeats());
  std::ranges::generate(values, measure);
  return Median(values);
}

struct StartFigures {
  double seconds;
  double kibibytes;
};

// Until the first paint of the main window, started in `folder`.
StartFigures StartOnce(const std::string& command, const std::string& folder = ".") {
  StartFigures figures{};
  figures.seconds = Seconds([&] {
    const std::string started = "cd '" + folder + "' && LD_PRELOAD='" KV2ED_FIRST_PAINT "' exec " + command;
    FILE* output = ::popen(started.c_str(), "r");
    const bool read = output != nullptr && std::fscanf(output, "%lf", &figures.kibibytes) == 1;
    if (!read || ::pclose(output) != 0) throw std::runtime_error("Could not start " + command);
  });
  return figures;
}

StartFigures MeasureStart(const std::string& command) {
  std::vector<double> memory;
  const double seconds = MedianOf([&] {
    const StartFigures figures = StartOnce(command);
    memory.push_back(figures.kibibytes);
    return figures.seconds;
  });
  return {seconds, Median(memory)};
}

// The medians of starts in each folder, made in turn, so that whatever else the machine does meanwhile weighs on all
// of them alike.
std::vector<double> SecondsOfStartsInTurn(const std::string& command, const std::vector<std::string>& folders) {
  std::vector<std::vector<double>> seconds(folders.size());
  for (int repeat = 0; repeat < Repeats(); ++repeat) {
    for (std::size_t folder = 0; folder < folders.size(); ++folder) {
      seconds[folder].push_back(StartOnce(command, folders[folder]).seconds);
    }
  }
  std::vector<double> medians(folders.size());
  std::ranges::transform(seconds, medians.begin(), [](std::vector<double>& each) { return Median(std::move(each)); });
  return medians;
}

// Reports the median of `measure`, and its ratio to `yardstick` seconds.
void Add(const std::string& name, double yardstick, const std::function<double()>& measure,
         const benchmark::UserCounters& more = {}) {
  const auto run = [=](benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
      const double seconds = MedianOf(measure);
      state.SetIterationTime(seconds);
      state.counters = more;
      state.counters["ratio"] = seconds / yardstick;
    }
  };
  benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Until the window that `act` brings up is on screen, when the user has the next turn. That window is then closed.
double SecondsUntilShown(const std::function<void()>& act) {
  const double seconds = Seconds(act);
  if (kUser.WindowTitles().size() != 2) throw std::runtime_error("No window came up");
  kUser.CloseWindow();
  return seconds;
}

void AddDialogs(double yardstick) {
  const std::vector<MenuPath> commands{{"Edit", "Money"},
                                       {"Edit", "Improvements"},
                                       {"Edit", "Ships"},
                                       {"Edit", "Technologies"},
                                       {"Edit", "Wonders"},
                                       {"Edit", "Technology Tree"},
                                       {"Edit", "Player"},
                                       {"Edit", "Empires ...", "War and Peace"},
                                       {"Edit", "Empires ...", "1. Humanity"},
                                       {"Edit", "Fleet ...", "single"},
                                       {"Edit", "Fleet ...", "Colony Ships"},
                                       {"Edit", "Planets ...", "Planetary Manager"},
                                       {"Edit", "Planets ...", "Information"},
                                       {"Options", "Language"}};
  for (const MenuPath& command : commands) {
    Add("dialog/" + command.back(), yardstick, [=] { return SecondsUntilShown([&] { kUser.Choose(command); }); });
  }
}

void AddReports(double yardstick) {
  for (const std::string& report : kUser.MenuItems({"File", "Reports"})) {
    if (report.empty()) continue;
    Add("report/" + report, yardstick, [=] {
      std::filesystem::remove("R");
      kUser.Choose({"File", "Reports", report});
      if (!report.ends_with("planets")) return SecondsUntilShown([] { kUser.ChooseFile("R"); });
      kUser.ChooseFile("R");
      kUser.Type("lowest class to list", "0");
      return SecondsUntilShown([] { kUser.Press("OK"); });
    });
  }
}

void AddRuns(double yardstick) {
  Add("build/stars", yardstick, [] { return Seconds([] { kUser.InProgram(GenStars); }); });
  Add("build/units", yardstick, [] { return Seconds([] { kUser.InProgram(GenUnits); }); });

  const double copies = MedianOf([image = FullGame().bytes] {
    return Seconds([&] {
      for (int i = 0; i < 3000; ++i) benchmark::DoNotOptimize(std::string(image));
    });
  });
  Add("fleet/3000 units", yardstick + 2 * copies, [] {
    kUser.Choose({"Edit", "Fleet ...", "Colony Ships"});
    return SecondsUntilShown([] { kUser.Press("OK"); });
  });

  for (const char* mode : {"fast", "full", "all own planets"}) {
    Add(std::string("manager/") + mode, yardstick, [=] {
      kUser.Choose({"Edit", "Planets ...", "Planetary Manager"});
      kUser.Press(mode);
      return SecondsUntilShown([] { kUser.Press("OK"); });
    });
  }
}

// The files in the folders of a few and of many, the game among them.
constexpr int kFewFiles = 20;
constexpr int kManyFiles = 20000;

// A folder of `files` files, the game among them.
std::string FolderOf(int files, const std::string& game) {
  std::string folder = std::to_string(files) + " files";
  std::filesystem::create_directory(folder);
  WriteFile(folder + "/FULL.KV", game);
  for (int file = 1; file < files; ++file) WriteFile(folder + "/NOTE" + std::to_string(file) + ".TXT", "");
  return folder;
}

// The start in the player's folder, and in folders of few and of many other files, which it must not grow with. Returns
// the yardstick: the seconds until an empty window is on screen.
double AddStarts() {
  const std::string game = FullGame().bytes;
  WriteFile("FULL.KV", game);
  const StartFigures empty = MeasureStart("'" KV2ED_EMPTY_WINDOW "'");
  const StartFigures editor = MeasureStart("'" KV2ED_PROGRAM "' FULL.KV");
  for (const auto& [name, figures] : {std::pair("start/empty window", empty), std::pair("start/editor", editor)}) {
    Add(name, empty.seconds, [seconds = figures.seconds] { return seconds; },
        {{"MiB", figures.kibibytes / 1024}, {"memory_ratio", figures.kibibytes / empty.kibibytes}});
  }

  const std::vector<std::string> folders{FolderOf(kFewFiles, game), FolderOf(kManyFiles, game)};
  // Not while the new files are still being written out.
  ::sync();
  const std::vector<double> seconds = SecondsOfStartsInTurn("'" KV2ED_PROGRAM "' FULL.KV", folders);
  const double few = seconds[0];
  const double many = seconds[1];
  Add("start/editor among 20 files", empty.seconds, [few] { return few; });
  Add("start/editor among 20,000 files", empty.seconds, [many] { return many; }, {{"to_20_files", many / few}});
  return empty.seconds;
}

int RunBenchmarks() {
  const double yardstick = AddStarts();

  ClockWithoutPauses clock;
  SetClock(&clock);
  stage::StartProgram({"FULL.KV"});
  AddDialogs(yardstick);
  AddReports(yardstick);
  AddRuns(yardstick);
  benchmark::RunSpecifiedBenchmarks();
  kUser.Leave();
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace kv2ed::test

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string folder = std::filesystem::temp_directory_path() / "kv2ed-bench-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return EXIT_FAILURE;
  std::filesystem::current_path(folder);
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) ::setenv(variable, folder.c_str(), 1);

  const int result = kv2ed::test::stage::RunScript(kv2ed::test::RunBenchmarks);
  std::filesystem::remove_all(folder);
  return result;
}
