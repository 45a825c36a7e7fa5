// An example host for .NET (C#, P/Invoke): declares the export with DllImport and asks how a version
// compares with a package's. The same program runs on Windows (.NET Framework, .NET, Mono), where it loads
// OskResourceVersionControl.dll, and on Linux under Mono, where host-dotnet.exe.config maps the library to
// libOskResourceVersionControl.so.1.
// Usage: host-dotnet VERSION PACKAGE
using System;
using System.Runtime.InteropServices;

static class OskResourceVersionControl
{
    // The export is __cdecl on x86 as well (P/Invoke's default there is stdcall); on x64 there is only one
    // calling convention. Strings go as NUL-terminated bytes of the ANSI code page, as the export reads them;
    // on Windows a character that code page lacks must not turn into a look-alike, which could name another
    // file, so best-fit mapping is off and such a string throws instead.
    [DllImport("OskResourceVersionControl", CallingConvention = CallingConvention.Cdecl, CharSet = CharSet.Ansi,
               BestFitMapping = false, ThrowOnUnmappableChar = true)]
    public static extern int CompareResPackageVersion(string version, string packagePath);
}

static class HostDotnet
{
    static int Main(string[] args)
    {
        if (args.Length != 2)
        {
            Console.Error.WriteLine("usage: host-dotnet VERSION PACKAGE");
            return 2;
        }
        // 1: VERSION is newer than the package, 0: the same, -1: older. A missing or broken package counts as
        // 0.0.0. Running out of memory raises a structured exception on Windows (an SEHException here) and
        // ends the process on Linux, where the library's C++ exception cannot cross managed code.
        int answer = OskResourceVersionControl.CompareResPackageVersion(args[0], args[1]);
        Console.WriteLine("CompareResPackageVersion(\"{0}\", \"{1}\") = {2}", args[0], args[1], answer);
        return 0;
    }
}
