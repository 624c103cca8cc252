#pragma once
// Every answer a plug-in's export gives about a set of node descriptors and a tree text, written as one
// text, so that a test can hold it against the answers recorded from an earlier build: nodes and
// properties may change inside, the host must see the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BusDriverCommands.h"

struct ExportAnswer {
    int handled;
    std::intptr_t result;
};
// The export itself: code, descriptor, index, text (null for none; filled in place for a record).
using ExportCall = std::function<ExportAnswer(int, const std::string&, int, char*)>;

inline std::string ExportAnswersOf(const ExportCall& call, const std::vector<std::string>& descriptors,
                                   const std::vector<std::string>& trees) {
    std::ostringstream out;
    // Texts are passed as a copy, as the host does.
    auto ask = [&call](int code, const std::string& descriptor, int index, const char* argument) {
        std::string copy = argument ? argument : "";
        return call(code, descriptor, index, argument ? copy.data() : nullptr);
    };
    auto text = [](const ExportAnswer& a) {
        return a.result ? reinterpret_cast<const char*>(a.result) : "<null>";
    };
    auto line = [&](const char* what, int index, const ExportAnswer& a, bool isText) {
        out << "  " << what << '[' << index << "] " << a.handled << ' ';
        if (isText)
            out << '"' << text(a) << '"';
        else
            out << a.result;
        out << '\n';
    };
    const int numberCodes[] = {BDC_GETPROPEDITTYPE,  BDC_GETPROPMAXLENGTH, BDC_GETPROPVISIBLE,
                               BDC_GETPROPVALUETYPE, BDC_GETPROPVALUESIZE, BDC_ISPROPREADONLY};
    const int textCodes[] = {BDC_GETPROPLABEL, BDC_GETPROPCHOICES, BDC_GETDEFAULT, BDC_GETPROPKEY};
    for (const std::string& descriptor : descriptors) {
        out << "node " << descriptor << '\n';
        const ExportAnswer count = ask(BDC_GETPROPCOUNT, descriptor, 0, nullptr);
        line("count", 0, count, false);
        for (int code : {BDC_GETCAPABILITY1, BDC_GETCAPABILITY2, BDC_GETCAPABILITY3, BDC_GETICON,
                         BDC_GETNODEOPTION, BDC_GETNODELIMIT, BDC_CANUNDEF, BDC_CHECKNODE})
            line(("code" + std::to_string(code)).c_str(), 0, ask(code, descriptor, 0, nullptr), false);
        line("label", 0, ask(BDC_GETLABEL, descriptor, 0, nullptr), true);
        line("info", 0, ask(BDC_GETNODEINFO, descriptor, 0, nullptr), true);
        line("default", -1, ask(BDC_GETDEFAULT, descriptor, -1, ""), true);
        for (int index = -1; index <= static_cast<int>(count.result); ++index) {
            for (int code : numberCodes)
                line(("code" + std::to_string(code)).c_str(), index, ask(code, descriptor, index, nullptr),
                     false);
            for (int code : textCodes)
                line(("code" + std::to_string(code)).c_str(), index, ask(code, descriptor, index, nullptr),
                     true);
            for (const char* value : {"0", "1", "on", "#TRUE#", "#false#", "x"}) {
                line("valuetotext", index, ask(BDC_VALUETOTEXT, descriptor, index, value), true);
                line("texttovalue", index, ask(BDC_TEXTTOVALUE, descriptor, index, value), true);
            }
            char record[524];
            std::memset(record, 'x', sizeof record);
            const ExportAnswer info = call(BDC_GETPROPINFO, descriptor, index, record);
            int numbers[3];
            std::memcpy(numbers, record + 512, sizeof numbers);
            out << "  propinfo[" << index << "] " << info.handled << ' ' << info.result << " \""
                << std::string(record, strnlen(record, 256)) << "\" \""
                << std::string(record + 256, strnlen(record + 256, 256)) << "\" " << numbers[0] << ' '
                << numbers[1] << ' ' << numbers[2] << '\n';
        }
    }
    for (const std::string& tree : trees) {
        out << "tree\n";
        line("check", 0, ask(BDC_CHECKTREE, "", 0, tree.c_str()), false);
        line("messages", 0, ask(BDC_GETMESSAGES, "", 0, nullptr), true);
    }
    return out.str();
}

// The recorded answers in file; with Q7_WRITE_ANSWERS set the file is written from answers instead.
inline std::string RecordedAnswers(const std::string& file, const std::string& answers) {
    if (std::getenv("Q7_WRITE_ANSWERS")) std::ofstream(file, std::ios::binary) << answers;
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}
