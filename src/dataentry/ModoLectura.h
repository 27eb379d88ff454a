#pragma once
// How a reader takes a working table into the data set.
enum class ModoLectura {
    // A commit: the table's pending edit posted, its rows read through it,
    // its check run and what the data set has no room for told.
    Comprometer,
    // The backup's copy of what stands typed: every record as posting now
    // would leave it, read without posting, moving, checking or telling
    // anything, so that nothing the planner sees changes. A closed table is
    // not read: the data set keeps its rows.
    Copiar,
};
