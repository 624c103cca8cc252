#pragma once
// The demonstrations that the host stand-in runs; hostFolder ends with '/'. Each answers 0 on success.
#include <string>

int RunMTSHDemo(const std::string& hostFolder);
