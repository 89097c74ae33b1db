#pragma once
// The rules of the find and of the sorted lists as tables of stored bytes,
// so that the fast path compares bytes, never decoded texts.
namespace cardbytes {

// The find's fold on stored bytes: each byte stands for its character with
// A-Z lower-cased, and each character for the first byte that decodes to it,
// so that two folded bytes are equal exactly when the characters they stand
// for are equal once A-Z is lower-cased. foldedBytes()[b] is byte b folded;
// foldedByteOf(c) is the byte that stands for the (already folded) character
// c, or -1 when no byte decodes to it.
const unsigned char *foldedBytes();
int foldedByteOf(char16_t c);

// The byte's place in the sorted-list order: bytes whose characters are
// equal once a-z is mapped to A-Z get the same rank, and ranks follow the
// order of those characters' codes. Comparing ranks therefore gives exactly
// the order of the decoded texts.
const unsigned char *orderRanks();

} // namespace cardbytes
