// glu-records, the tests' record builder for scripts: prints the bytes of the
// records its arguments name (testing/record_arguments.h), so that the shell
// tests and the Python fixture scripts build their records, and a new user's
// settings, as the C++ tests do. Wrong arguments end it with status 2 and the
// reason.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testing/record_arguments.h"

int main(int argc, char** argv) {
    try {
        const std::string bytes =
            glu::testing::RecordsOfArguments(std::vector<std::string>(argv + 1, argv + argc));
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const std::invalid_argument& failure) {
        std::cerr << "glu-records: " << failure.what() << "\n";
        return 2;
    }
}
