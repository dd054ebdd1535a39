// Writes learning record lines through the program's own writer, so an end-to-end test starts from exactly
// the files a game would have left. Usage: record_lines FOLDER, then on stdin one move a line:
// player<TAB>kind<TAB>task<TAB>solution<TAB>answer<TAB>result-word[<TAB>days ago]
#include "record/RecordWriter.h"

#include <ctime>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at tabs and keeps empty fields between them: "a<TAB><TAB>b" gives three. A tab at the
// very end adds no empty field, so six fields and a closing tab still count as six.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    std::string field;
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: record_lines FOLDER < lines\n";
        return 2;
    }
    TRecordPlace place;
    place.Configured = true;
    place.Folder = argv[1];
    TRecordWriter writer(place);
    std::string text;
    int number = 0;
    while (std::getline(std::cin, text)) {
        ++number;
        const std::vector<std::string> fields = Fields(text);
        // The count is checked first, since fields[5] exists only from six fields on; a wrong
        // count and an unknown result word then share one error.
        const auto result = fields.size() == 6 || fields.size() == 7 ? RecordResultFromWord(fields[5]) : std::nullopt;
        if (!result) {
            std::cerr << "line " << number << ": expected six tab-separated fields ending in a result word, and "
                      << "perhaps the days ago\n";
            return 2;
        }
        TRecordLine line;
        line.Player = fields[0];
        line.Kind = std::stoi(fields[1]);
        // The input has no column for the number range or the seconds, so both are fixed.
        line.NumberRange = "100";
        line.Task = fields[2];
        line.Solution = fields[3];
        line.Answer = fields[4];
        line.Result = *result;
        line.Seconds = 3;
        if (fields.size() == 7) {
            // Goes back in steps of 24 hours, so 2 means 172800 seconds ago. Without a seventh
            // field Time keeps its initial value.
            line.Time = RecordTime(std::time(nullptr) - std::time_t(std::stoi(fields[6])) * 24 * 60 * 60);
        }
        // Stops at the first failed write with status 1; status 2 means wrong usage or input.
        if (const std::string message = writer.Write(line); !message.empty() || writer.Failed()) {
            std::cerr << "line " << number << ": " << writer.LastError() << '\n';
            return 1;
        }
    }
    return 0;
}
