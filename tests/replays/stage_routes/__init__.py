"""The routes that clear each chapter stage, by map id (see steering.py for what a route is).

Each chapter's file adds its stages to ROUTES; the stage recorder and the whole-run recorder look them up here.
"""
import importlib
import os

ROUTES = {}

for _name in sorted(os.listdir(os.path.dirname(os.path.abspath(__file__)))):
    if _name.endswith('.py') and _name not in ('__init__.py', 'steering.py'):
        ROUTES.update(getattr(importlib.import_module(__name__ + '.' + _name[:-3]), 'ROUTES', {}))
