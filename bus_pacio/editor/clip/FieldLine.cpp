#include "FieldLine.h"

void SplitFieldLine(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    const std::size_t size = line.size();
    std::size_t i = 0;
    while (i < size) {
        std::string field;
        if (line[i] == '"') {
            ++i;
            while (i < size) {
                if (line[i] == '"') {
                    if (i + 1 < size && line[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i++]);
            }
            while (i < size && line[i] != ';') // after the closing quote: dropped
                ++i;
        } else {
            while (i < size && line[i] != ';')
                field.push_back(line[i++]);
        }
        fields.push_back(std::move(field));
        if (i < size) ++i; // the ";"
        // A ";" that ends the line has no field after it; one in front of another ";" has an empty one.
    }
}
