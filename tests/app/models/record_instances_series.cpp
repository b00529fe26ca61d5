// The readers and writers of the records in MODELS_TEST_SERIES_RECORDS, compiled here once for every test unit.

#include "records.h"

#define MODELS_TEST_COMPILED_HERE(R) template struct models::Record<R>;
MODELS_TEST_SERIES_RECORDS(MODELS_TEST_COMPILED_HERE)
