// Builds the test programs' precompiled headers.
