#pragma once
// The field codec by name only. A type that data spells its own way (an enum
// read as words, a struct read from an object) declares its codec beside the
// type:
//
//   enum class ShapeKind { Box = 0, Line = 1 };
//   template <> struct FieldCodec<ShapeKind>;
//
// and defines it in a header that only the describing .cpp files include
// (ShapeKindField.h). A file that registers such a field without that header
// then fails to compile, instead of quietly reading the enum as a bare number.
namespace hl {

template <class F, class Enable = void>
struct FieldCodec;

// What a codec's read and write take besides the JSON (FieldCodec.h).
class LoadContext;
class SaveContext;

}  // namespace hl
