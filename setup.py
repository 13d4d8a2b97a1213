"""Builds the Python module liveqr: the pure-Python package of python/liveqr
and its extension liveqr._liveqr, which CMake builds over this tree (the
static public libraries, so the module stands alone). pyproject.toml holds
the rest; `pip install .` runs this."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    """The version the C++ library carries, from the top CMakeLists.txt."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(LiveQR VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Configures a build of its own for the module alone and copies it in."""

    def build_extension(self, ext):
        tree = Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "-S", str(ROOT), "-B", str(tree),
                     "-DCMAKE_BUILD_TYPE=Release", "-DLIVEQR_TESTS=OFF", "-DLIVEQR_BENCH=OFF",
                     "-DLIVEQR_PYTHON=ON", f"-DPython_EXECUTABLE={sys.executable}",
                     "-DLIVEQR_WERROR=OFF", "--no-warn-unused-cli"]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        try:
            import pybind11
            configure.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass  # CMake looks for pybind11's own package files (pybind11-dev)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(os.cpu_count() or 1, 8))
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(tree), "--target", "liveqr_python", "-j", jobs],
                       check=True)
        built = next((tree / "python" / "liveqr").glob("_liveqr*" + _suffix()))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


def _suffix():
    import sysconfig
    return sysconfig.get_config_var("EXT_SUFFIX") or ".so"


(ROOT / "build-pip").mkdir(exist_ok=True)
setup(
    version=project_version(),
    packages=["liveqr"],
    package_dir={"": "python"},
    package_data={"liveqr": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("liveqr._liveqr", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # setuptools' own folders beside the C++ build trees, which git ignores.
    options={"build": {"build_base": "build-pip"}, "egg_info": {"egg_base": "build-pip"}},
    zip_safe=False,
)
