// An argv built from strings, with "resver" as argv[0], for running resver inside the tests.
#pragma once

#include <string>
#include <vector>

class ArgumentList {
public:
    explicit ArgumentList(const std::vector<std::string>& arguments) : strings_{"resver"} {
        strings_.insert(strings_.end(), arguments.begin(), arguments.end());
        for (std::string& argument : strings_) pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;

    int Count() const { return static_cast<int>(strings_.size()); }
    char** Values() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};
