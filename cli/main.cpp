#include "cli/Grader.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return vexlo::explainFailures(
        [&] {
            const std::vector<std::string> args(argv + 1, argv + argc);
            return vexlo::runGrader(args, vexlo::standardInputOf(STDIN_FILENO), std::cout, std::cerr);
        },
        std::cerr);
}
