// The game's command line read into what to do: play (perhaps with an exercise), help, version or a refusal.
#include "cli/GameCommandLine.h"

#include "tasks/TaskKinds.h"

#include <algorithm>

namespace {

// The text ends with the heading for the task kinds, so it is complete only once
// TaskKindHelpList() is appended, as the --help branch does.
const std::string Usage = R"(Aufruf: tafolo [test | -bkg] [--kind K [--max 10|20|100|1000] [--tens] [--no-carry]]
        tafolo [test | -bkg] [--kind 301|302] --tables 2,5,10
        tafolo [test | -bkg] --kind K --practice [--player NAME]
        tafolo --help | --version

Tafolo: Kopfrechnen üben als Bingo für zwei Spieler.

  test         Testspiele: schneller Mauszeiger des Computers, 10 Sekunden Bedenkzeit
  -bkg         vor einem schwarzen Hintergrund, der den ganzen Bildschirm bedeckt
  --kind K     gleich das Spiel der Aufgabenart K öffnen, so als wäre sie im Menü gewählt
  --max M      Zahlenraum bis 10, 20, 100 oder 1000 (Vorgabe: 100)
  --tens       ganze Zehner (Zahlenraum 100)
  --no-carry   Aufgaben ohne Zehnerübergang
  --tables R   nur diese Einmaleins-Reihen von 1 bis 10, durch Kommas getrennt: Ergebnisse
               wie bei 301, Lücken mit --kind 302
  --practice   Üben: bis zu acht offene oder fällige Aufgaben der Aufgabenart K (aus dem
               Lernstand) kommen aufs Spielfeld des übenden Spielers und werden oft gefragt
  --player N   wer übt (mit --practice): Spieler 1 oder 2 mit diesem Namen; ohne: der
               menschliche Spieler, Spieler 1 zuerst
  --help       diese Hilfe
  --version    die Version

test oder -bkg stehen als erstes Argument. Zahlenraum, ganze Zehner und Zehnerübergang
gelten für Plus und Minus (101 bis 203) und die gemischten Aufgaben 501 und 502.

Die Konfiguration steht in zelbo.cfg im Arbeitsverzeichnis, sonst in
$XDG_CONFIG_HOME/tafolo/zelbo.cfg (~/.config/tafolo/zelbo.cfg), sonst in tafolo/zelbo.cfg
in einem Verzeichnis von $XDG_CONFIG_DIRS (/etc/xdg); mehr in man tafolo.

Aufgabenarten:
)";

} // namespace

// A fresh result means plain play without an exercise, so the early returns that leave it
// untouched start the game normally. Help is looked for first, then the version, and only then are
// the options parsed, so "--help" is answered even beside a faulty option.
TGameCommandLine ReadGameCommandLine(std::span<const std::string_view> args) {
    TGameCommandLine result;
    if (args.empty()) {
        return result;
    }
    std::span<const std::string_view> options = args;
    // main() reads the mode word from argv itself, so it is only skipped here: "-bkg --kind 101"
    // leaves the arguments "--kind" and "101". In a later place the word stays among the options
    // and goes to the parser.
    if (args.front() == "test" || args.front() == "-bkg") {
        options = args.subspan(1);
    } else if (!args.front().starts_with("--")) {
        return result;
    }
    // Compares whole arguments and does not know which of them are values, so "--player --help"
    // counts as a call for help.
    const auto given = [options](std::string_view name) {
        return std::find(options.begin(), options.end(), name) != options.end();
    };
    if (given("--help")) {
        result.Start = TGameStart::Help;
        result.Text = Usage + TaskKindHelpList();
        return result;
    }
    if (given("--version")) {
        result.Start = TGameStart::Version;
        result.Text = "Tafolo Version 1.0\n";
        return result;
    }
    // A mode word alone asks for no exercise and must leave before the checks below, which demand
    // a kind.
    if (options.empty()) {
        return result;
    }
    static constexpr TExtraOption Own[]{{"--practice", false}, {"--player", true}};
    bool playerGiven = false;
    // Returns an empty text to accept and a German message to refuse. Own has two names, so
    // whatever is not --player is --practice.
    const auto takeOwn = [&result, &playerGiven](std::string_view name, std::string_view value) {
        if (name == "--player") {
            if (value.empty()) {
                return std::string("--player braucht einen Namen; Hilfe mit tafolo --help.");
            }
            playerGiven = true;
            result.PracticePlayer = value;
        } else {
            result.Practice = true;
        }
        return std::string();
    };
    const TParsedExerciseOptions parsed = ParseExerciseOptions(options, "tafolo", Own, takeOwn);
    // The first fault decides the message. The checks on combinations wait until the options are
    // read, so --player may stand before --practice.
    if (!parsed.Error.empty()) {
        result.Start = TGameStart::Error;
        result.Text = parsed.Error;
    } else if (result.Practice && !parsed.Options.KindGiven) {
        result.Start = TGameStart::Error;
        result.Text = "Üben (--practice) braucht die Aufgabenart: bitte auch --kind K angeben; Hilfe mit "
                      "tafolo --help.";
    } else if (playerGiven && !result.Practice) {
        result.Start = TGameStart::Error;
        result.Text = "--player gilt nur mit --practice; Hilfe mit tafolo --help.";
    } else if (!parsed.Options.KindGiven) {
        result.Start = TGameStart::Error;
        result.Text = "Zahlenraum und Zehnerübergang gelten für eine Aufgabenart: bitte auch --kind K angeben; "
                      "Hilfe mit tafolo --help.";
    } else if (result.Practice && parsed.Options.Tables != 0) {
        result.Start = TGameStart::Error;
        result.Text = "--practice und --tables gehen nicht zusammen; bitte nur eines angeben.";
    } else {
        // Set only when no check refused; main() opens an exercise exactly when this has a value.
        result.Exercise = parsed.Options;
    }
    return result;
}
