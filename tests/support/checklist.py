"""Runs a list of check functions, says "ok" or "FAIL" with the reason for each, and counts them."""


def run_checks(label, checks, failures=(AssertionError,), **arguments):
    """Calls every check with `arguments`; an exception of `failures` fails that check only.
    Returns the exit status: 0 when all passed, 1 otherwise."""
    passed = failed = 0
    for check in checks:
        try:
            check(**arguments)
            passed += 1
            print(f"ok    {check.__name__}")
        except failures as error:
            failed += 1
            print(f"FAIL  {check.__name__}: {error}")
    print(f"{label}: {passed} passed, {failed} failed")
    return 1 if failed else 0
