cp "$(dirname "$0")"/../kernels/* .
