; Firefly: Vesk's own small game for the Pac-Man board.
; Steer the firefly over the sparks and keep away from the moths.
;
; The monitor stands upright: 28 columns by 36 rows of characters, 224 by 288 pixels. Rows 2 to 33
; are the field; the two above and the two below are wired differently and hold the scores.

; --- The board -----------------------------------------------------------------------------------

VIDEO_RAM       equ 4000h
COLOR_OFFSET    equ 04h         ; from a character's page to its colour's
WORK_RAM        equ 4c00h
STACK_TOP       equ 4ff0h
SPRITE_LOOKS    equ 4ff6h       ; from sprite 3 on: picture * 4 + flips, colour
SPRITE_PLACES   equ 5066h       ; from sprite 3 on: 239 - x, 272 - y

PORT_0          equ 5000h       ; read, active low
BIT_UP          equ 0
BIT_LEFT        equ 1
BIT_RIGHT       equ 2
BIT_DOWN        equ 3
COIN_BITS       equ 60h
PORT_1          equ 5040h
BIT_START       equ 5

IRQ_ENABLE      equ 5000h       ; write
SOUND_ENABLE    equ 5001h
COIN_COUNTER    equ 5007h
VOICE_WAVE      equ 5045h
VOICE_PITCH     equ 5052h       ; two nibbles, in steps of 23.4 Hz
VOICE_VOLUME    equ 5055h
WATCHDOG        equ 50c0h

TOP_LABELS      equ VIDEO_RAM + 3ddh    ; column 0 of a row outside the field;
TOP_NUMBERS     equ VIDEO_RAM + 3fdh    ; the addresses fall from left to right
BOTTOM_LINE     equ VIDEO_RAM + 03dh

; --- The art, as art.txt numbers it --------------------------------------------------------------

TILE_HEDGE      equ 1
TILE_SPARK      equ 2
PICTURE_FIREFLY equ 0           ; two pictures each: wings up, wings down
PICTURE_MOTH    equ 2
COLOR_TEXT      equ 1
COLOR_TITLE     equ 2
COLOR_HEDGE     equ 3
COLOR_SPARK     equ 4
COLOR_FIREFLY   equ 5
COLOR_MOTH      equ 6

; --- The game ------------------------------------------------------------------------------------

MIN_X           equ 8           ; of a sprite's corner, from the field's corner
MAX_X           equ 200
MIN_Y           equ 8
MAX_Y           equ 232
SPARKS_ACROSS   equ 8
SPARKS_DOWN     equ 10
MOTHS           equ 3

; An actor is its place and its speed. The firefly comes first.
X               equ 0
Y               equ 1
SPEED_X         equ 2
SPEED_Y         equ 3
ACTOR_SIZE      equ 4

score           equ WORK_RAM            ; four BCD digits, the low pair first
high_score      equ WORK_RAM + 02h
credits         equ WORK_RAM + 04h      ; BCD
lives           equ WORK_RAM + 05h
sparks_left     equ WORK_RAM + 06h
frame           equ WORK_RAM + 07h
coin_switches   equ WORK_RAM + 08h
note            equ WORK_RAM + 09h      ; where the tune is; 0 in silence
note_volume     equ WORK_RAM + 0bh
actors          equ WORK_RAM + 10h
moths           equ actors + ACTOR_SIZE

                org 0
                di
                ld sp,STACK_TOP
                im 1
                jp power_on

; --- Once a frame --------------------------------------------------------------------------------

                org 38h
vblank:         ex af,af'
                exx
                ld (WATCHDOG),a
                ld hl,frame
                inc (hl)
                call watch_coins
                call play_note
                exx
                ex af,af'
                ei
                ret

watch_coins:    ld a,(PORT_0)
                cpl
                and COIN_BITS
                ld hl,coin_switches
                ld b,(hl)
                ld (hl),a
                jr z,set_counter
                inc b
                dec b
                ret nz                  ; still the same coin
                ld a,(credits)
                add a,1
                daa
                ret c                   ; 99 is enough
                ld (credits),a
                ld hl,coin_tune
                call start_tune
                ld a,1
set_counter:    ld (COIN_COUNTER),a
                ret

; A tune is a waveform, then pitches up to a 0. Each note fades out in five frames.
start_tune:     ld a,(hl)
                ld (VOICE_WAVE),a
                inc hl
                ld (note),hl
                xor a
                ld (note_volume),a
                ret

play_note:      ld a,(note_volume)
                sub 3
                jr z,next_note
                jr nc,set_volume
next_note:      ld hl,(note)
                ld a,h
                or l
                jr z,set_volume
                ld a,(hl)
                or a
                jr z,set_volume
                inc hl
                ld (note),hl
                ld (VOICE_PITCH),a
                rrca
                rrca
                rrca
                rrca
                ld (VOICE_PITCH + 1),a
                ld a,15
set_volume:     ld (note_volume),a
                ld (VOICE_VOLUME),a
                ret

; --- Title and play ------------------------------------------------------------------------------

power_on:       ld hl,WORK_RAM
                ld bc,STACK_TOP - WORK_RAM - 2
                xor a
                call fill
                inc a
                ld (IRQ_ENABLE),a
                ld (SOUND_ENABLE),a
                ei

title:          call draw_garden
                ld hl,title_text
                call print_lines
                call place_actors
title_loop:     call next_frame
                call move_moths
                ld a,(credits)
                or a
                jr z,title_loop
                ld hl,start_text
                call print_lines
                ld a,(PORT_1)
                bit BIT_START,a
                jr nz,title_loop

                ld a,(credits)
                sub 1
                daa
                ld (credits),a
                ld hl,0
                ld (score),hl
                ld a,3
                ld (lives),a
new_garden:     call draw_garden
                call scatter_sparks
                ld hl,start_tune_notes
                call start_tune
new_life:       call place_actors
                ld b,30
                call pause
play_loop:      call next_frame
                call steer
                call move_moths
                call collect
                ld a,(sparks_left)
                or a
                jr z,new_garden
                call meets_moth
                jr nc,play_loop

                ld hl,caught_tune
                call start_tune
                ld b,60
                call pause
                ld hl,lives
                dec (hl)
                jr nz,new_life
                ld hl,game_over_text
                call print_lines
                ld b,150
                call pause
                jp title

; Waits for B frames.
pause:          push bc
                call next_frame
                pop bc
                djnz pause
                ret

next_frame:     halt
                call show_actors
                jp show_numbers

; --- Actors --------------------------------------------------------------------------------------

place_actors:   ld hl,starting_actors
                ld de,actors
                ld bc,ACTOR_SIZE * (MOTHS + 1)
                ldir
                ret

steer:          ld a,(PORT_0)
                ld c,a
                ld hl,actors + X
                ld de,MIN_X * 256 + MAX_X
                bit BIT_LEFT,c
                call z,step_back
                bit BIT_RIGHT,c
                call z,step_on
                inc hl
                ld de,MIN_Y * 256 + MAX_Y
                bit BIT_UP,c
                call z,step_back
                bit BIT_DOWN,c
                ret nz

; Moves the coordinate at HL by two pixels, between D and E.
step_on:        ld a,(hl)
                cp e
                ret nc
                inc (hl)
                inc (hl)
                ret

step_back:      ld a,d
                cp (hl)
                ret nc
                dec (hl)
                dec (hl)
                ret

move_moths:     ld ix,moths
                ld b,MOTHS
move_moth:      ld de,MIN_X * 256 + MAX_X
                call flutter
                inc ix
                ld de,MIN_Y * 256 + MAX_Y
                call flutter
                ld de,ACTOR_SIZE - 1
                add ix,de
                djnz move_moth
                ret

; Moves the coordinate at IX by its speed, and turns back at D and at E.
flutter:        ld a,(ix + X)
                add a,(ix + SPEED_X)
                ld (ix + X),a
                cp d
                jr z,turn_back
                cp e
                ret nz
turn_back:      xor a
                sub (ix + SPEED_X)
                ld (ix + SPEED_X),a
                ret

; Carry is set when a moth is within ten pixels of the firefly.
meets_moth:     ld ix,moths
                ld de,ACTOR_SIZE
                ld b,MOTHS
test_moth:      ld a,(actors + X)
                sub (ix + X)
                add a,9
                cp 19
                jr nc,next_moth
                ld a,(actors + Y)
                sub (ix + Y)
                add a,9
                cp 19
                ret c
next_moth:      add ix,de
                djnz test_moth
                ret

; Takes the spark under the middle of the firefly, if there is one.
collect:        ld a,(actors + X)
                call middle_cell
                ld d,a
                ld a,(actors + Y)
                call middle_cell
                ld e,a
                call field_address
                ld a,(hl)
                cp TILE_SPARK
                ret nz
                ld (hl),' '
                ld hl,sparks_left
                dec (hl)
                ld hl,spark_tune
                call start_tune

                ld hl,(score)
                ld a,l
                add a,10h
                daa
                ld l,a
                ld a,h
                adc a,0
                daa
                ld h,a
                ld (score),hl
                ex de,hl
                ld hl,(high_score)
                or a
                sbc hl,de
                ret nc
                ld (high_score),de
                ret

middle_cell:    add a,8
                srl a
                srl a
                srl a
                ret

show_actors:    ld ix,actors
                ld iy,SPRITE_PLACES
                ld hl,SPRITE_LOOKS
                ld de,PICTURE_FIREFLY * 4 * 256 + COLOR_FIREFLY
                ld b,MOTHS + 1
show_actor:     ld a,(frame)
                and 4                   ; the wings beat every four frames
                add a,d
                ld (hl),a
                inc hl
                ld (hl),e
                inc hl
                ld a,239
                sub (ix + X)
                ld (iy + 0),a
                xor a                   ; 272, less the 16 pixels above the field
                sub (ix + Y)
                ld (iy + 1),a
                inc iy
                inc iy
                ld de,ACTOR_SIZE
                add ix,de
                ld de,PICTURE_MOTH * 4 * 256 + COLOR_MOTH
                djnz show_actor
                ret

; --- Characters ----------------------------------------------------------------------------------

; Fills BC bytes from HL on with A.
fill:           ld (hl),a
                ld d,h
                ld e,l
                inc de
                dec bc
                ldir
                ret

; HL becomes the address of column D, row E of the field. The columns run from right to left.
field_address:  ld a,29
                sub d
                ld l,a
                ld h,VIDEO_RAM / 2000h
                add hl,hl
                add hl,hl
                add hl,hl
                add hl,hl
                add hl,hl
                ld a,l
                or e
                ld l,a
                ret

; Puts tile B in colour C at column D, row E of the field.
put_tile:       call field_address
                ld (hl),b
                ld a,h
                add a,COLOR_OFFSET
                ld h,a
                ld (hl),c
                ret

; Prints lines of colour, row, column and text up to a 0, until the colour is 0.
print_lines:    ld a,(hl)
                or a
                ret z
                ld c,a
                inc hl
                ld e,(hl)
                inc hl
                ld d,(hl)
print_next:     inc hl
                ld a,(hl)
                or a
                jr z,line_done
                ld b,a
                push hl
                call put_tile
                pop hl
                inc d
                jr print_next
line_done:      inc hl
                jr print_lines

; Prints the text at DE outside the field, from address HL on.
print_label:    ld a,(de)
                or a
                ret z
                ld (hl),a
                dec hl
                inc de
                jr print_label

; Prints the BCD word at DE, or from print_pair on the BCD byte in A, from address HL on.
print_word:     inc de
                ld a,(de)
                call print_pair
                dec de
                ld a,(de)
print_pair:     push af
                rrca
                rrca
                rrca
                rrca
                call print_digit
                pop af
print_digit:    and 0fh
                add a,'0'
                ld (hl),a
                dec hl
                ret

show_numbers:   ld de,score
                ld hl,TOP_NUMBERS - 1
                call print_word
                ld de,high_score
                ld hl,TOP_NUMBERS - 23
                call print_word
                ld a,(credits)
                ld hl,BOTTOM_LINE - 25
                call print_pair
                ld a,(lives)
                ld hl,BOTTOM_LINE - 7
                jr print_digit

draw_garden:    ld hl,VIDEO_RAM
                ld bc,400h
                ld a,' '
                call fill
                ld hl,VIDEO_RAM + COLOR_OFFSET * 256
                ld bc,400h
                ld a,COLOR_TEXT
                call fill
                ld de,top_text
                ld hl,TOP_LABELS
                call print_label
                ld de,bottom_text
                ld hl,BOTTOM_LINE
                call print_label

                ld bc,TILE_HEDGE * 256 + COLOR_HEDGE
                ld d,27
hedge_across:   ld e,0
                call put_tile
                ld e,31
                call put_tile
                dec d
                jp p,hedge_across
hedge_down:     ld d,0
                call put_tile
                ld d,27
                call put_tile
                dec e
                jp p,hedge_down
                ret

; One spark in every third column and row.
scatter_sparks: ld a,SPARKS_ACROSS * SPARKS_DOWN
                ld (sparks_left),a
                ld bc,TILE_SPARK * 256 + COLOR_SPARK
                ld e,2
spark_row:      ld d,3
spark_next:     call put_tile
                inc d
                inc d
                inc d
                ld a,d
                cp 3 + 3 * SPARKS_ACROSS
                jr c,spark_next
                inc e
                inc e
                inc e
                ld a,e
                cp 2 + 3 * SPARKS_DOWN
                jr c,spark_row
                ret

; --- Data ----------------------------------------------------------------------------------------

starting_actors:
                db 100, 132, 0, 0
                db 16, 24, 1, 1
                db 184, 56, -1, 1
                db 64, 224, 1, -1

top_text:       db " SCORE                 BEST", 0
bottom_text:    db " LIVES            CREDIT", 0

title_text:     db COLOR_TEXT, 5, 7, "VESK  PRESENTS", 0
                db COLOR_TITLE, 9, 7, "F I R E F L Y", 0
                db COLOR_SPARK, 13, 4, TILE_SPARK, " GATHER THE SPARKS", 0
                db COLOR_TEXT, 22, 7, "MIND THE MOTHS", 0
                db COLOR_TITLE, 27, 8, "INSERT  COIN", 0
                db 0
start_text:     db COLOR_TITLE, 27, 8, "PRESS  START", 0, 0
game_over_text: db COLOR_TITLE, 15, 9, "GAME  OVER", 0, 0

coin_tune:      db 1, 42, 56, 0
start_tune_notes:
                db 0, 22, 28, 33, 45, 33, 45, 0
spark_tune:     db 0, 45, 67, 0
caught_tune:    db 2, 33, 28, 24, 20, 17, 14, 11, 0
