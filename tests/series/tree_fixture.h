#pragma once

// A project-less tree for tests: default settings, a recording message sink
// and a top list to hang time series on.

#include <initializer_list>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "project/setup.h"
#include "series/time_series.h"

namespace qv {

class TTreeTest : public ::testing::Test {
protected:
    TTreeTest() : setup(TSetupEnvironment{"/tmp", 1024, nullptr}), list(setup, messages) {}

    // A root with X = 1…n (or the given X) and an original data serie.
    TTimeSerie& MakeRoot(std::initializer_list<double> y, std::initializer_list<double> x = {}) {
        TTimeSerie& root = list.Add();
        root.SectionSlots[0] = {2, 1};
        TDataSerie& original = root.DataSeries.Add();
        original.Kind = 2;
        int i = 0;
        auto xi = x.begin();
        for (double v : y) {
            root.XValues.Edit().Add(x.size() ? *xi++ : double(++i));
            root.Weights.Edit().Add(1.0);
            original.Values.Add(std::isnan(v) ? kNull : Value(v));
        }
        return root;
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
