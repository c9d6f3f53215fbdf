// The core compiled to WebAssembly, as its glue exports it. Only nucleo.ts
// imports this module; its shapes are those of the core's exported interface.
declare module 'quivaro-nucleo-grezzo' {
    const CreaNucleo: (opzioni?: { locateFile?: (nome: string) => string; wasmBinary?: ArrayBuffer }) => Promise<any>;
    export default CreaNucleo;
}
