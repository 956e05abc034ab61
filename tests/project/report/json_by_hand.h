#pragma once

// Writes a library value through the writer's own calls one by one, the
// plainest way a document can be written: what the faster paths (blocks,
// texts made once and reused) must give too.

#include <string>

#include <nlohmann/json.hpp>

#include "project/report/json_writer.h"

namespace qv {

template <class Json>
void WriteByHand(TJsonWriter& writer, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            writer.BeginObject();
            for (const auto& [key, member] : value.items()) {
                writer.Key(key);
                WriteByHand(writer, member);
            }
            writer.EndObject();
            break;
        case Json::value_t::array:
            writer.BeginArray();
            for (const Json& item : value) WriteByHand(writer, item);
            writer.EndArray();
            break;
        case Json::value_t::string:
            writer.String(value.template get_ref<const std::string&>());
            break;
        case Json::value_t::number_float:
            writer.Number(value.template get<double>());
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            writer.Integer(value.template get<long long>());
            break;
        case Json::value_t::boolean:
            writer.Bool(value.template get<bool>());
            break;
        default:
            writer.Null();
    }
}

}  // namespace qv
