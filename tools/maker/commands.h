// tools/maker/commands.h — the maker's commands; each takes the arguments after its name
// and returns the exit status.
#pragma once

#include <string>
#include <vector>

int RunMake(const std::vector<std::string>& args);
int RunInspect(const std::vector<std::string>& args);
int RunPlay(const std::vector<std::string>& args);
