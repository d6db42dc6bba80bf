// vexlo-ratta's argument parsing: any argument vector ends with 0, 1 or 2, never a crash, and
// each status keeps its meaning. The input's NUL bytes separate the arguments.
#include "grading/Grading.h"
#include "Properties.h"

namespace {

// Rows for "-", so that an argument vector that gets past the parsing is graded.
constexpr const char* Rows = "Stryktipset\r\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\r\nE,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (size > 0)
        args.push_back(arg);
    // A path other than "-" would read whatever file of the machine the input happens to name.
    for (std::string& a : args)
        if (a.find('/') != std::string::npos)
            a = "-";

    const fuzz::Run run = fuzz::grade(args, Rows);
    const std::string& usage = vexlo::graderUsage();
    switch (run.status) {
    case vexlo::ExitDone:
        fuzz::require(!run.out.empty(), "a graded run writes its report or the usage");
    {
        // Only warnings about the rows, and Lotto's reminder last: never an error.
        std::string warnings = run.err;
        const std::string reminder = std::string(vexlo::LottoReminder) + "\n";
        if (warnings.ends_with(reminder))
            warnings.resize(warnings.size() - reminder.size());
        fuzz::require(warnings.find("vexlo-ratta:") == std::string::npos
                          && (warnings.empty() || warnings.find("rättades ändå") != std::string::npos
                              || warnings.find("läses som filens rubrik") != std::string::npos),
                      "a graded run writes only warnings about its rows and Lotto's reminder", run.err);
        break;
    }
    case vexlo::ExitRefused:
        // With many files, the files that could be read are still reported, each under its name,
        // and --json writes its one document whatever failed.
        fuzz::require(run.out.empty() || run.out.starts_with("==> ") || run.out.starts_with("{"),
                      "a refused run writes no report, or those of the other files", run.out);
        fuzz::require(!run.err.empty() && run.err.ends_with("\n"), "a refused run says why", run.err);
        break;
    case vexlo::ExitWrongArguments:
        fuzz::require(run.out.empty(), "wrong arguments write no report", run.out);
        fuzz::require((run.err.starts_with("vexlo-ratta: ") && run.err.ends_with(std::string("\n") + vexlo::HelpPointer))
                          || (args.empty() && run.err == usage),
                      "wrong arguments say what is wrong and point to --help; none at all give the usage", run.err);
        break;
    default:
        fuzz::fail("the exit status is 0, 1 or 2", std::to_string(run.status));
    }
    return 0;
}
