// The maintainer's scripts write fractal records through gui/resources/fractal_record.py; its
// field list must lay the fields out exactly as FractalRecord does.
#include "core/record/FractalRecord.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Field {
    std::string name;
    std::size_t capacity; // 0: a single byte
    bool operator==(const Field&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Field& f) {
    return out << f.name << " (" << f.capacity << ")";
}

// The script's FIELDS list: ("Name", capacity) pairs in order.
std::vector<Field> ScriptFields() {
    std::ifstream file(QUINTARA_RECORD_SCRIPT);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    const auto list = source.find("FIELDS = [");
    if (list == std::string::npos) return {};
    const std::string rest = source.substr(list, source.find(']', list) - list);
    const std::regex pair(R"re(\(\s*"(\w+)"\s*,\s*(\d+)\s*\))re");
    std::vector<Field> fields;
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), pair);
         it != std::sregex_iterator(); ++it)
        fields.push_back({(*it)[1].str(), std::stoul((*it)[2].str())});
    return fields;
}

template <class T> constexpr std::size_t CapacityOf() {
    if constexpr (sizeof(T) == 1)
        return 0;
    else
        return T::capacity;
}

struct RecordField {
    Field field;
    std::size_t offset;
};

#define RECORD_FIELD(name)                                                                         \
    RecordField {                                                                                  \
        {#name, CapacityOf<decltype(FractalRecord::name)>()}, offsetof(FractalRecord, name)        \
    }

TEST(RecordLayoutScript, ListsTheRecordsFieldsInOrderWithTheirCapacities) {
    const RecordField record[] = {
        RECORD_FIELD(Signature),   RECORD_FIELD(ImageFile), RECORD_FIELD(Name),
        RECORD_FIELD(CenterR),     RECORD_FIELD(CenterI),   RECORD_FIELD(Magnific),
        RECORD_FIELD(Optimiz),     RECORD_FIELD(Iteract),   RECORD_FIELD(Over16000),
        RECORD_FIELD(Width),       RECORD_FIELD(Height),    RECORD_FIELD(Aspect),
        RECORD_FIELD(Priority),    RECORD_FIELD(Julia),     RECORD_FIELD(Colors),
        RECORD_FIELD(BailoutText), RECORD_FIELD(PertR),     RECORD_FIELD(PertI),
        RECORD_FIELD(ColorsBy),    RECORD_FIELD(Formula),   RECORD_FIELD(Comments),
        RECORD_FIELD(RunState),    RECORD_FIELD(Time),      RECORD_FIELD(Spare1),
        RECORD_FIELD(Spare2),
    };
    const std::vector<Field> script = ScriptFields();
    ASSERT_EQ(script.size(), std::size(record)) << QUINTARA_RECORD_SCRIPT;
    // The script places each field right after the one before: a length byte and the
    // characters, or one byte. Its offsets must be the record's, and the last field must end
    // where the record does.
    std::size_t offset = 0;
    for (std::size_t k = 0; k < script.size(); ++k) {
        EXPECT_EQ(script[k], record[k].field);
        EXPECT_EQ(offset, record[k].offset) << script[k];
        offset += script[k].capacity == 0 ? 1 : script[k].capacity + 1;
    }
    EXPECT_EQ(offset, FractalRecord::Size);
}

} // namespace
