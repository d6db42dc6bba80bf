/*
 * Hands the command line, standard input and the output streams to the grader and returns its
 * status.
 */
#include "cli/Grader.h"
#include "rows/System.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    vexlo::prepareStandardStreams();
    // Has to precede the first stream output to take effect reliably.
    std::ios::sync_with_stdio(false);
    return vexlo::explainFailures(
        [&] {
            const std::vector<std::string> args(argv + 1, argv + argc);
            return vexlo::runGrader(args, vexlo::standardInputOf(vexlo::StandardInputDescriptor), std::cout, std::cerr);
        },
        std::cerr);
}
