// The register link library: replaced as its units arrive.
