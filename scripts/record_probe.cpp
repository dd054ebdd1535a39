// Times the learning record: one move's write and flush through TRecordWriter (each of N moves on its own), the
// same through the record's thread as the game uses it (how long the game's thread takes to hand a line over, and
// how long until the line is on the disk), and reading a whole class's record back. Prints the figures; checks
// nothing.
//   record_probe FOLDER [moves, default 500] [players 30] [lines per player 8000] [files 1000]

#include "record/RecordQueue.h"
#include "record/RecordReader.h"
#include "record/RecordWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// The steady clock never goes back, so a change of the system time during a run cannot give a
// negative or inflated figure.
double MillisecondsSince(TClock::time_point start) {
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

TRecordLine Move(const std::string& player, int i) {
    TRecordLine line;
    line.Time = "2026-12-16T14:05:09+01:00";
    line.Player = player;
    line.Kind = 301;
    line.NumberRange = "100";
    line.Task = std::to_string(i % 10) + " · 7";
    line.Solution = std::to_string(i % 10 * 7);
    line.Answer = i % 5 == 0 ? "54" : line.Solution;
    line.Result = i % 5 == 0 ? TRecordResult::Falsch : TRecordResult::Richtig;
    line.Seconds = 3.4;
    line.Game = 1 + i / 25;
    line.Mode = NormalMode;
    return line;
}

// Takes its own copy to sort, so the caller's figures keep their order.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3. No values give 0 instead
    // of reading past the end.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: record_probe FOLDER [moves] [players] [lines per player] [files]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int moves = argc > 2 ? std::atoi(argv[2]) : 500;
    const int players = argc > 3 ? std::atoi(argv[3]) : 30;
    const int linesPerPlayer = argc > 4 ? std::atoi(argv[4]) : 8000;
    const int files = argc > 5 ? std::atoi(argv[5]) : 1000;

    TRecordWriter writer(TRecordPlace{false, false, folder + "/schreiben"});
    auto start = TClock::now();
    if (!writer.Write(Move("Anna", 0)).empty()) {
        std::fprintf(stderr, "%s\n", writer.LastError().c_str());
        return 1;
    }
    const double first = MillisecondsSince(start);
    std::vector<double> times;
    for (int i = 1; i < moves; ++i) {
        start = TClock::now();
        writer.Write(Move("Anna", i));
        times.push_back(MillisecondsSince(start));
    }
    if (writer.Failed()) {
        std::fprintf(stderr, "%s\n", writer.LastError().c_str());
        return 1;
    }
    std::printf("write+flush of one move, %d moves: median %.3f ms, maximum %.3f ms (first move, making folder "
                "and file: %.3f ms)\n",
                moves, Median(times), times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()), first);

    // Through the record's thread: each move handed over on its own (the game's pace), then a burst of all moves
    // at once (a folder that answers again after a while finds the lines queued).
    {
        TRecordWriter queued(TRecordPlace{false, false, folder + "/warteschlange"});
        TClock::time_point handed;
        std::vector<double> toDisk;
        TRecordQueue queue([&](const TRecordLine& line) {
            std::string message = queued.Write(line);
            toDisk.push_back(MillisecondsSince(handed));
            return message;
        });
        std::vector<double> handOver;
        for (int i = 0; i < moves; ++i) {
            handed = TClock::now();
            queue.Hand(Move("Anna", i));
            handOver.push_back(MillisecondsSince(handed));
            queue.WaitWritten(std::chrono::minutes(1));
        }
        const double firstToDisk = toDisk.empty() ? 0.0 : toDisk.front();
        if (!toDisk.empty()) {
            toDisk.erase(toDisk.begin());
        }
        std::printf("through the record's thread, %d moves one by one: hand-over median %.4f ms, maximum %.4f ms; "
                    "on the disk after median %.3f ms, maximum %.3f ms (first move %.3f ms)\n",
                    moves, Median(handOver), *std::max_element(handOver.begin(), handOver.end()), Median(toDisk),
                    toDisk.empty() ? 0.0 : *std::max_element(toDisk.begin(), toDisk.end()), firstToDisk);
        handOver.clear();
        const auto burst = TClock::now();
        for (int i = 0; i < moves; ++i) {
            const auto start = TClock::now();
            queue.Hand(Move("Anna", i));
            handOver.push_back(MillisecondsSince(start));
        }
        queue.WaitWritten(std::chrono::minutes(10));
        std::printf("a burst of %d moves handed at once: hand-over median %.4f ms, maximum %.4f ms; all on the disk "
                    "after %.0f ms\n",
                    moves, Median(handOver), *std::max_element(handOver.begin(), handOver.end()),
                    MillisecondsSince(burst));
        if (queued.Failed()) {
            std::fprintf(stderr, "%s\n", queued.LastError().c_str());
            return 1;
        }
    }

    // A class: the lines of each player spread over their share of the files.
    const std::string root = folder + "/klasse";
    const int filesPerPlayer = std::max(1, files / players);
    for (int p = 0; p < players; ++p) {
        const std::string player = "Kind " + std::to_string(p);
        const std::string dir = root + "/" + player;
        std::filesystem::create_directories(dir);
        for (int f = 0; f < filesPerPlayer; ++f) {
            std::ofstream out(dir + "/" + std::to_string(f) + ".tsv", std::ios::binary);
            out << RecordHeader << '\n';
            for (int i = f; i < linesPerPlayer; i += filesPerPlayer) {
                TRecordLine line = Move(player, i);
                line.Time = RecordTime(1797426309 + i);
                out << FormatRecordLine(line);
            }
        }
    }
    std::vector<double> reads;
    std::size_t lines = 0;
    for (int run = 0; run < 5; ++run) {
        start = TClock::now();
        const std::vector<TPlayerRecord> all = ReadRecordRoot(root);
        reads.push_back(MillisecondsSince(start));
        lines = 0;
        for (const TPlayerRecord& record : all) {
            lines += record.Lines.size();
        }
    }
    std::printf("reading a class, %d players, %zu lines in %d files: median %.0f ms, maximum %.0f ms (5 runs)\n",
                players, lines, filesPerPlayer * players, Median(reads), *std::max_element(reads.begin(), reads.end()));
    return 0;
}
