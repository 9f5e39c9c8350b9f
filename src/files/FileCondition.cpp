/*
 * Filters error numbers: a refused one returns false and leaves the earlier LastFileError in
 * place.
 */
#include "files/FileCondition.h"

#include "store/RunTimeError.h"
#include "ui/Kaldex.h"

namespace kaldex {

bool RecordFileCondition(Kaldex& kaldex, std::int16_t number) {
    if (number != kErrorFileNotFound && number != kErrorFileAlreadyExists) return false;
    kaldex.LastFileError = number;
    return true;
}

}  // namespace kaldex
