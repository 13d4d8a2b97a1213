// Calls in the host's register convention; see register_calls.h.
        .intel_syntax noprefix
        .text

// uint32_t liveqr_call_register(const void* function, const uint32_t* args, uint32_t count)
        .globl _liveqr_call_register
_liveqr_call_register:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        mov     esi, [ebp+12]           // args
        mov     edi, [ebp+16]           // count
        mov     ebx, 3
1:      cmp     ebx, edi                // arguments 4 and up, in declaration order
        jae     2f
        push    dword ptr [esi+ebx*4]
        inc     ebx
        jmp     1b
2:      mov     eax, [esi]
        mov     edx, [esi+4]
        mov     ecx, [esi+8]
        call    dword ptr [ebp+8]
        lea     ebx, [ebp-12]           // where the callee must have left the stack
        cmp     esp, ebx
        je      3f
        inc     dword ptr [_liveqr_register_stack_faults]
        mov     esp, ebx
3:      pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

// A callback entry: register convention in, C convention out. With stack
// arguments s1..sk (s1 the fourth argument), the last one sits at [ebp+8];
// the C call wants the last argument pushed first.
        .macro  CALLBACK_ENTRY slot, stack
        .globl  _liveqr_callback_entry_\slot
_liveqr_callback_entry_\slot:
        push    ebp
        mov     ebp, esp
        .set    argoffset, 8
        .rept   \stack
        push    dword ptr [ebp+argoffset]
        .set    argoffset, argoffset+4
        .endr
        push    ecx
        push    edx
        push    eax
        call    dword ptr [_liveqr_callback_targets+4*\slot]
        mov     esp, ebp
        pop     ebp
        .if     \stack
        ret     4*\stack
        .else
        ret
        .endif
        .endm

        CALLBACK_ENTRY 0, 3
        CALLBACK_ENTRY 1, 3
        CALLBACK_ENTRY 2, 0
        CALLBACK_ENTRY 3, 0
        CALLBACK_ENTRY 4, 0
        CALLBACK_ENTRY 5, 0
        CALLBACK_ENTRY 6, 0
        CALLBACK_ENTRY 7, 0
        CALLBACK_ENTRY 8, 0
        CALLBACK_ENTRY 9, 0
        CALLBACK_ENTRY 10, 0
        CALLBACK_ENTRY 11, 0

        .section .rdata
        .globl  _liveqr_callback_entries
        .balign 4
_liveqr_callback_entries:
        .long   _liveqr_callback_entry_0, _liveqr_callback_entry_1, _liveqr_callback_entry_2
        .long   _liveqr_callback_entry_3, _liveqr_callback_entry_4, _liveqr_callback_entry_5
        .long   _liveqr_callback_entry_6, _liveqr_callback_entry_7, _liveqr_callback_entry_8
        .long   _liveqr_callback_entry_9, _liveqr_callback_entry_10, _liveqr_callback_entry_11

        .data
        .globl  _liveqr_callback_targets
        .globl  _liveqr_register_stack_faults
        .balign 4
_liveqr_callback_targets:
        .fill   12, 4, 0
_liveqr_register_stack_faults:
        .long   0
