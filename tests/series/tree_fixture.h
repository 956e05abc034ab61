#pragma once

// A project-less tree for tests: default settings, a recording message sink
// and a top list to hang time series on.

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace qv {

class TTreeTest : public ::testing::Test {
  protected:
    TTreeTest() : setup(TSetupEnvironment{"/tmp", 1024, nullptr}), list(setup, messages) {}

    // A root with X = 1…n (or the given X) and an original data serie.
    TTimeSerie& MakeRoot(std::initializer_list<double> y, std::initializer_list<double> x = {}) {
        TTimeSerie& root = list.Add();
        root.SectionSlots[0] = {Section::Original, 1};
        TDataSerie& original = root.DataSeries.Add();
        original.Kind = SerieKind::Original;
        int i = 0;
        auto xi = x.begin();
        for (double v : y) {
            root.XValues.Edit().Add(x.size() ? *xi++ : double(++i));
            root.Weights.Edit().Add(1.0);
            original.Values.Add(std::isnan(v) ? kNull : Value(v));
        }
        return root;
    }

    // A root with X = 1…n over the values (NAN: null).
    TTimeSerie& MakeRootFrom(const std::vector<double>& y) {
        TTimeSerie& root = MakeRoot({});
        TVariable& x = root.XValues.Edit();
        TVariable& weights = root.Weights.Edit();
        for (size_t i = 0; i < y.size(); ++i) {
            x.Add(double(i + 1));
            weights.Add(1.0);
            root.DataSeries[0].Values.Add(std::isnan(y[i]) ? kNull : Value(y[i]));
        }
        return root;
    }

    // The children whose first slot holds the section, in list order.
    static std::vector<TTimeSerie*> SectionCharts(const TTimeSerie& root, int code) {
        std::vector<TTimeSerie*> charts;
        for (const auto& child : *root.Children)
            if (child->SectionSlots[0].Code == code) charts.push_back(child.get());
        return charts;
    }

    // The root's charts in order: section, order, title, and each serie's
    // count and last value to the last bit.
    static std::vector<std::string> ChartLines(const TTimeSerie& root) {
        std::vector<std::string> lines;
        for (const auto& child : *root.Children) {
            std::ostringstream line;
            line << std::hexfloat << child->SectionSlots[0].Code << "/"
                 << child->SectionSlots[0].Order << " " << child->ChartTitle;
            for (const auto& serie : child->DataSeries) {
                const TVariable& v = serie->Values;
                line << " " << v.Count() << ":"
                     << (v.Count() > 0 ? v.GetValueOrZero(v.Count() - 1) : 0.0);
            }
            lines.push_back(line.str());
        }
        return lines;
    }

    static TDataSerie& AddSerie(TTimeSerie& t, int kind) {
        TDataSerie& s = t.DataSeries.Add();
        s.Kind = static_cast<TSerieKind>(kind);
        return s;
    }

    TRecordingMessageSink messages;
    TSetup setup;
    TTimeSeries list;
};

}  // namespace qv
