// Keeps the resource objects of this library linked into every program that
// uses it.
