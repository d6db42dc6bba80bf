/*
 * Takes a run from its arguments to an exit status: the plan made of them either stops the run
 * with a message or steers the grading, whose results a printer writes file by file. Too large
 * winnings become a refusal here, while other exceptions pass through to whoever wrapped the run
 * in explainFailures.
 */
#include "cli/Grader.h"

#include "cli/Arguments.h"
#include "cli/Printing.h"
#include "cli/Running.h"
#include "grading/Payouts.h"

#include <cerrno>
#include <exception>
#include <istream>
#include <new>
#include <ostream>
#include <variant>

namespace vexlo {

namespace {

// The arguments first, and only where they hold the files, each report written as it is graded.
int grade(const std::vector<std::string>& args, const StandardInput& standardInput, std::ostream& out,
          std::ostream& err)
{
    const auto plan = planOf(args);
    if (const auto* stop = std::get_if<Stop>(&plan))
        return writeStop(*stop, out, err);
    // The printer keeps a reference to the plan, so the plan has to outlive it.
    Printer printer(std::get<RunPlan>(plan), out, err);
    const Totals totals = gradeFiles(std::get<RunPlan>(plan), standardInput, printer);
    return printer.finish(totals);
}

} // namespace

int runGrader(const std::vector<std::string>& args, const StandardInput& standardInput, std::ostream& out,
              std::ostream& err)
{
    try {
        return grade(args, standardInput, out, err);
    } catch (const WinningsTooLarge&) {
        err << ProgramName << ": Vinsten blir för stor för att räknas ut.\n";
        err.flush();
        return ExitRefused;
    }
}

int explainFailures(const std::function<int()>& grade, std::ostream& err)
{
    // bad_alloc is itself a std::exception, so its handler must come first to be reached.
    try {
        return grade();
    } catch (const std::bad_alloc&) {
        err << ProgramName << ": Minnet räckte inte till." << std::endl;
    } catch (const std::exception& error) {
        err << ProgramName << ": Ett oväntat fel inträffade: " << error.what() << std::endl;
    } catch (...) {
        err << ProgramName << ": Ett oväntat fel inträffade." << std::endl;
    }
    return ExitRefused;
}

int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    StandardInput standardInput;
    standardInput.read = [&in](char* into, std::size_t room) -> long {
        in.read(into, static_cast<std::streamsize>(room));
        // A short last read sets failbit too, so only bad() counts as an error: with 5 bytes left
        // and room for 8, gcount gives 5, and the next call gives 0.
        if (in.bad()) {
            errno = EIO;
            return -1;
        }
        return static_cast<long>(in.gcount());
    };
    standardInput.check = [](std::string&) { return true; };
    return runGrader(args, standardInput, out, err);
}

} // namespace vexlo
