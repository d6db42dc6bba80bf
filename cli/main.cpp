#include "Grader.h"
#include "StandardInput.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    return vexlo::explainFailures(
        [&] {
            const std::vector<std::string> args(argv + 1, argv + argc);
            return vexlo::runGrader(
                args, [] { return vexlo::readStandardInput(STDIN_FILENO); }, std::cout, std::cerr);
        },
        std::cerr);
}
