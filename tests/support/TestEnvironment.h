// The environment a test runs in (home folder, locale), given to the test
// binary as "--env=NAME=VALUE" arguments. A ctest ENVIRONMENT property would
// do, but the properties of discovered tests lose a list's separators: the
// variables after the first never reached the tests.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

// Sets each variable and takes its argument out of argv.
inline void ApplyTestEnvironment(int& argc, char** argv)
{
    const char prefix[] = "--env=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=', sizeof prefix - 1);
        if (arg.compare(0, sizeof prefix - 1, prefix) == 0 && equals != std::string::npos) {
            const std::string name = arg.substr(sizeof prefix - 1, equals - (sizeof prefix - 1));
            setenv(name.c_str(), arg.c_str() + equals + 1, 1);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
}
