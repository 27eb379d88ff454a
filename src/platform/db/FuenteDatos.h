#pragma once
// A data source: what binds controls and handlers to a cursor. It passes on
// the cursor's data-change notices while it is enabled.
#include <functional>

#include "platform/db/Cursor.h"

namespace db {

class FuenteDatos {
public:
    FuenteDatos() = default;
    explicit FuenteDatos(Cursor* cursor) { SetDataSet(cursor); }
    ~FuenteDatos() { SetDataSet(nullptr); }
    FuenteDatos(const FuenteDatos&) = delete;
    FuenteDatos& operator=(const FuenteDatos&) = delete;

    // The cursor must outlive the source, or be unset first.
    void SetDataSet(Cursor* cursor);
    Cursor* DataSet() const { return cursor_; }

    bool Enabled = true;
    std::function<void(const Aviso&)> OnDataChange;

private:
    Cursor* cursor_ = nullptr;
    int suscripcion_ = 0;
};

} // namespace db
