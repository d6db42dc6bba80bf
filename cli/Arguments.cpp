#include "cli/Arguments.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace vexlo {

namespace {

// Signs and dashes only: a correct row whose first matches have no result, not an unknown option.
bool looksLikePoolRow(std::string_view arg)
{
    return arg.size() > 2 && arg.find_first_not_of("1Xx2-") == std::string_view::npos;
}

// The parts of a message one after the other.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

Stop wrong(std::string message)
{
    return {Stop::Kind::WrongArguments, std::move(message)};
}

// Whether the word is the option `name`, alone or as "name=VALUE".
bool isOption(std::string_view arg, std::string_view name)
{
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

// The value of the option at args[i], written "--name VALUE" (i then moves past it) or
// "--name=VALUE"; nothing where it is the last word and has no value.
std::optional<std::string> optionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name)
{
    const std::string& arg = args[i];
    if (arg.size() > name.size())
        return arg.substr(name.size() + 1);
    if (i + 1 == args.size())
        return std::nullopt;
    return args[++i];
}

// Given more than once, the levels add up.
void addPayouts(Options& options, const std::string& value)
{
    if (options.payoutText)
        options.payoutText->append(",").append(value);
    else
        options.payoutText = value;
}

// Reads the option at args[i], and i moves past its value; false where the word is no option.
// A lone "-" is standard input and "-1X2..." or "--1X..." a correct row, so only "--" words that
// are no row are options.
bool readOption(const std::vector<std::string>& args, std::size_t& i, Options& options)
{
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h")
        options.help = true;
    else if (arg == "--ofullstandig")
        options.incompleteAllowed = true;
    else if (arg == "--summering")
        options.summary = true;
    else if (arg == "--utfall")
        options.outcomes = options.incompleteAllowed = true;
    else if (arg == "--json")
        options.asJson = true;
    else if (isOption(arg, "--utdelning")) {
        if (const auto value = optionValue(args, i, "--utdelning"))
            addPayouts(options, *value);
        else
            options.payoutValueMissing = true;
    } else if (isOption(arg, "--insats"))
        options.stakeText = optionValue(args, i, "--insats").value_or(std::string());
    else if (isOption(arg, "--tillaggsnummer"))
        options.extraText = optionValue(args, i, "--tillaggsnummer").value_or(std::string());
    else if (arg.starts_with("--") && !looksLikePoolRow(arg)) {
        if (!options.badOption)
            options.badOption = arg;
    } else
        return false;
    return true;
}

// What is wrong with the options and the number of operands, before any game is looked up.
std::optional<Stop> shapeProblem(const Options& options, bool noArguments)
{
    if (options.badOption)
        return wrong(joined({"Okänt val \"", *options.badOption, "\"."}));
    if (options.payoutValueMissing)
        return wrong("--utdelning saknar NIVÅ=BELOPP, t.ex. --utdelning 13=1250000,12=3400.");
    // Nothing at all: how the program is used.
    if (noArguments)
        return Stop{Stop::Kind::Usage, {}};
    const std::vector<std::string>& operands = options.operands;
    if (operands.size() < 3) {
        static const char* const missing[] = {"SPEL, RÄTT och FIL saknas.", "RÄTT och FIL saknas.", "FIL saknas."};
        return wrong(missing[operands.size()]);
    }
    if (std::count(operands.begin() + 2, operands.end(), "") > 0)
        return wrong("Ett filnamn är tomt (\"\"). Skriv namnet på radfilen, eller - för standard input.");
    if (std::count(operands.begin() + 2, operands.end(), "-") > 1)
        return wrong("Standard input (-) kan bara läsas en gång.");
    return std::nullopt;
}

// The tilläggsnummer, where they were given.
std::optional<Stop> readExtraNumbers(const Options& options, RunPlan& plan)
{
    if (!options.extraText)
        return std::nullopt;
    auto parsed = parseExtraNumbers(plan.game, plan.drawn, *options.extraText);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        return wrong(joined({"--tillaggsnummer: ", *problem}));
    plan.extraNumbers = std::get<std::uint64_t>(parsed);
    return std::nullopt;
}

// The stake per row, where it was given, on a game played at one.
std::optional<Stop> readStake(const Options& options, RunPlan& plan)
{
    if (!options.stakeText)
        return std::nullopt;
    const GameRules& game = plan.game;
    if (!game.takesStake())
        return wrong(joined({"--insats gäller bara ", gameNames(" och ", [](const GameRules& g) { return g.takesStake(); }), "."}));
    const int stake = stakeNamed(trimmed(*options.stakeText), game);
    if (stake == 0)
        return wrong(joined({"Insatsen \"", *options.stakeText, "\" i --insats ska vara ett helt antal kronor från 1 till ",
                             std::to_string(game.mostStake), "."}));
    plan.stake = stake;
    return std::nullopt;
}

// The payouts, where they were given; they ask for the summary.
std::optional<Stop> readPayouts(const Options& options, RunPlan& plan)
{
    if (!options.payoutText)
        return std::nullopt;
    const GameRules& game = plan.game;
    auto parsed = parsePayouts(*options.payoutText, game);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        return wrong(*problem);
    const Payouts& payouts = std::get<Payouts>(parsed);
    if (!plan.extraNumbers && std::any_of(payouts.begin(), payouts.end(), [](const Payout& p) { return p.withExtra; }))
        return wrong(joined({"Nivån ", std::to_string(game.extraLevel), " + 1 rätt i --utdelning kräver --tillaggsnummer."}));
    plan.payouts = payouts;
    plan.summary = true;
    return std::nullopt;
}

// The arguments that depend on the game, then the window's own refusals of the correct row.
std::optional<Stop> completePlan(const Options& options, RunPlan& plan)
{
    if (plan.outcomes && !countsOutcomes(plan.game))
        return wrong(joined({"--utfall gäller bara ", gamesCountingOutcomes(), "."}));
    if (auto stop = readExtraNumbers(options, plan))
        return stop;
    if (auto stop = readStake(options, plan))
        return stop;
    if (auto stop = readPayouts(options, plan))
        return stop;
    if (const auto refusal = refusalOf(plan.game, plan.drawn, options.incompleteAllowed))
        return Stop{Stop::Kind::Refused,
                    refusal->text == IncompleteRowMessage ? IncompleteRowCommandLineMessage : refusal->text};
    return std::nullopt;
}

} // namespace

Options readOptions(const std::vector<std::string>& args)
{
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!optionsEnded && args[i] == "--")
            optionsEnded = true;
        else if (optionsEnded || !readOption(args, i, options))
            options.operands.push_back(args[i]);
    }
    return options;
}

std::variant<RunPlan, Stop> planOf(const std::vector<std::string>& args)
{
    const Options options = readOptions(args);
    if (options.help)
        return Stop{Stop::Kind::Help, {}};
    if (auto stop = shapeProblem(options, args.empty()))
        return *stop;
    const std::vector<std::string>& operands = options.operands;
    const GameRules* game = gameNamed(operands[0]);
    if (!game)
        return wrong(joined({"Okänt spel \"", operands[0], "\". SPEL är ", gameNames(" eller "), "."}));
    auto drawn = parseDrawnRow(*game, operands[1]);
    if (const auto* problem = std::get_if<std::string>(&drawn))
        return wrong(*problem);
    RunPlan plan{.game = *game,
                 .drawn = std::get<DrawnRow>(drawn),
                 .paths = std::vector<std::string>(operands.begin() + 2, operands.end()),
                 .summary = options.summary,
                 .outcomes = options.outcomes,
                 .asJson = options.asJson,
                 .extraNumbers = std::nullopt,
                 .payouts = std::nullopt};
    if (auto stop = completePlan(options, plan))
        return *stop;
    return plan;
}

} // namespace vexlo
