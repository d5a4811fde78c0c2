#!/usr/bin/env bash
# Builds the Debian package of Ranchbook: installs what is missing, builds the
# two programs for /usr in build-package/ and has CPack make
# build-package/ranchbook_VERSION_ARCH.deb from the install rules. Its
# run-time dependencies come from the libraries the programs link
# (dpkg-shlibdeps) and the list in dist/CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what the package holds is built: installing does not build every test.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRB_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DRB_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package -j"$(nproc)" --target ranchbook ranchbook-cli desktop_integration
(cd build-package && cpack -G DEB)
ls build-package/ranchbook_*.deb
