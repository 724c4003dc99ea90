// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question pictures of the auxiliary-shape quiz, shared by the picture generator and the tests
// that check every picture: its character against the Cangjie database, its black part against
// the shape it stands for.
inline constexpr const char* kQuizWords = R"TSV(
# Question pictures of the auxiliary-shape quiz, one per line:
# number <TAB> key letter <TAB> character <TAB> Cangjie code <TAB> black part <TAB> shape <TAB> where
# shape: the black part drawn on its own in the same face: one or more characters, each piece
#   number to keep following a "." (pieces: the connected parts of the drawing, counted from the
#   top, then from the left). "寸.1" is 寸 without its dot; where the face has no such character,
#   or draws it unlike the part, the part is taken from another character: "乞.1" is the 𠂉 on
#   top of 乞, "兵.2.3" the short 八 at the foot of 兵.
# where: the rough place of the shape in the character, x0,y0,x1,y1 as fractions of the
#   character's drawn extent (beyond 0 to 1 where the shape drawn alone has room the part lacks).
#   The generator fits the shape there and blackens the pieces of the character it covers.
#   " cut" after it: the face draws the part and other strokes as one outline (匚 and the right
#   stroke of 儿 in 匹, 亠's horizontal and 王 in 主); that outline is cut where the shape ends.
1	A	書	LGA	曰	曰	0.23,0.67,0.77,1.00
2	A	冒	ABU	冃	冃	0.02,0.00,0.98,0.39
3	B	同	BMR	冂	冂	0.02,0.00,0.98,1.00
4	B	冗	BHN	冖	冖	0.00,0.00,0.93,0.36
5	B	采	BD	爫	爫	0.18,0.00,0.76,0.37
6	B	周	BGR	⺆	⺆	-0.15,0.00,1.00,1.00
7	C	曾	CWA	丷	丷	0.19,0.00,0.76,0.19
8	C	分	CSH	八	八	0.02,0.02,0.98,0.55
9	C	六	YC	八	兵.2.3	0.04,0.59,0.83,1.00
10	D	村	DDI	寸 without its dot	寸.1	0.46,0.00,1.00,0.98
11	D	付	ODI	寸 without its dot	寸.1	0.37,0.00,1.00,1.00
12	D	守	JDI	寸 without its dot	寸.1	0.05,0.28,0.95,1.00
13	E	江	EM	氵	氵	0.00,0.02,0.26,0.98
14	E	漆	EDOE	氺	氺	0.26,0.56,0.78,1.00
15	E	取	SJE	又	又	0.44,0.12,1.00,0.77
16	E	泰	QKE	氺	氺	0.14,0.54,0.76,1.00
17	F	點	WFYR	灬	灬	0.00,0.72,0.55,1.00
18	F	然	BKF	灬	灬	0.02,0.76,0.96,1.00
19	F	尖	FK	小	小	0.09,0.00,0.85,0.41
20	G	吉	GR	士	士	0.00,0.00,0.98,0.56
21	G	志	GP	士	士	0.17,0.00,0.81,0.56
22	H	笑	HHK	⺮	⺮	0.02,0.00,0.90,0.37
23	H	答	HOMR	⺮	⺮	0.09,0.02,0.85,0.38
24	I	公	CI	厶	厶	0.20,0.48,0.74,1.00
25	I	台	IR	厶	厶	0.02,0.00,0.98,0.54
26	I	床	ID	广	广	0.00,0.02,0.78,0.94
27	I	勺	PI	丶	丶	0.23,0.46,0.42,0.63
28	H	算	HBUT	⺮	⺮	0.14,0.00,0.90,0.28
29	J	安	JV	宀	宀	0.15,0.00,0.89,0.43
30	J	宋	JD	宀	宀	0.02,0.00,0.92,0.43
31	K	希	KKLB	乂	乂	0.28,0.00,0.72,0.28
32	K	父	CK	乂	乂	0.00,0.28,1.00,1.00
33	K	病	KMOB	疒	疒	0.02,0.00,0.91,1.00
34	L	引	NL	丨	丨	0.80,0.00,1.00,1.00
35	L	初	LSH	衤	衤	0.02,0.02,0.52,0.98
36	L	介	OLL	丨丨	川.2.3	0.13,0.37,0.59,0.98
37	L	被	LDHE	衤	衤	0.02,0.04,0.43,1.00
38	M	仄	MO	厂	厂	0.00,0.00,0.81,1.00
39	M	原	MHAF	厂	厂	0.02,0.00,0.90,0.89
40	M	冰	IME	㇀	㇀	0.00,0.48,0.20,0.85
41	M	厚	MAND	厂	厂	0.00,0.00,0.83,0.91
42	N	小	NC	亅	亅	0.29,0.00,0.58,1.00
43	N	尔	NF	⺈	⺈	0.02,0.00,0.98,0.48
44	N	欠	NO	⺈	⺈	0.06,0.00,0.88,0.52
45	N	乞	ON	乙	乙	0.06,0.41,1.00,1.00
46	N	吹	RNO	⺈	⺈	0.35,0.02,0.87,0.50
47	N	次	IMNO	⺈	⺈	0.35,0.00,0.93,0.48
48	O	你	ONF	亻	亻	0.02,0.04,0.40,0.93
49	O	今	OIN	𠆢	令.1	0.02,0.00,1.00,0.62
50	O	令	OINI	𠆢	今.1	0.00,0.02,0.98,0.59
51	O	每	OWYI	𠂉	乞.1	0.17,0.00,0.79,0.33
52	O	合	OMR	𠆢	今.1	0.00,0.00,0.98,0.62
53	O	食	OIAV	𠆢	今.1	0.02,0.00,1.00,0.54
54	P	旨	PA	匕	匕	0.00,0.00,1.00,0.39
55	P	恭	TCP	⺗	⺗	0.17,0.52,0.76,1.00
56	P	句	PR	勹	勹	0.10,0.00,0.98,1.00
57	P	北	LMP	匕	匕	0.50,0.00,1.00,1.00
58	P	比	PP	匕	匕	0.43,0.02,1.00,0.96
59	P	化	OP	匕	匕	0.46,0.04,1.00,0.98
60	P	它	JP	匕	匕	0.24,0.41,0.92,1.00
61	P	尼	SP	匕	匕	0.46,0.40,1.00,1.00
62	Q	找	QI	扌	扌	0.00,0.04,0.44,0.98
63	Q	打	QMN	扌	扌	0.00,0.00,0.46,0.94
64	Q	把	QAU	扌	扌	0.00,0.02,0.41,0.98
65	Q	拍	QHA	扌	扌	0.00,0.00,0.48,1.00
66	R	只	RC	口	口	0.22,0.00,0.89,0.50
67	S	司	SMR	𠃌	𠃌	0.23,0.00,1.00,1.00
68	S	匹	SC	匚	匚	0.00,0.00,1.00,1.00 cut
69	S	區	SRRR	匚	匚	0.00,0.00,0.98,1.00
70	S	匠	SHML	匚	匚	0.02,0.00,0.98,1.00
71	S	伺	OSMR	𠃌	𠃌	0.50,0.07,0.98,1.00
72	S	匡	SMG	匚	匚	0.00,0.00,0.98,1.00
73	S	医	SOK	匚	匚	0.02,0.00,0.98,1.00
74	T	花	TOP	艹	⺿	0.09,0.00,0.89,0.35
75	T	弄	MGT	廾	廾	0.00,0.41,1.00,0.98
76	T	前	TBLN	䒑	䒑	0.00,0.00,1.00,0.35
77	T	共	TC	龷	龷	0.00,0.00,1.00,0.71
78	T	草	TAJ	艹	⺿	0.08,0.00,0.92,0.26
79	T	英	TLBK	艹	⺿	0.12,0.00,0.90,0.31
80	U	凶	UK	凵	凵	0.00,0.28,1.00,1.00
81	U	匈	PUK	凵	凵	0.02,0.41,0.70,0.80
82	U	函	NUE	凵	凵	0.02,0.43,0.98,1.00
83	V	以	VIO	𠄌	𠄌	0.00,0.23,0.44,0.94
84	V	似	OVIO	𠄌	𠄌	0.35,0.34,0.63,0.80
85	V	甾	VVW	巛	巛	0.03,0.00,0.95,0.54
86	V	災	VVF	巛	巛	0.16,0.00,0.76,0.41
87	W	困	WD	囗	囗	0.02,0.00,0.98,1.00
88	W	固	WJR	囗	囗	0.00,0.00,1.00,1.00
89	Y	近	YHML	辶	辶	0.00,0.06,0.98,1.00
90	Y	京	YRF	亠	亠	0.02,0.00,0.98,0.30
91	Y	主	YG	亠	亠	0.17,0.00,0.80,0.36 cut
92	Y	方	YHS	亠	亠	0.00,0.00,1.00,0.45 cut
93	V	巢	VVWD	巛	巛	0.13,0.00,0.72,0.30
94	V	巡	YVVV	巛	巛	0.31,0.02,0.89,0.71
95	T	昔	TA	龷	龷	0.02,0.00,1.00,0.54
96	S	詞	YRSMR	𠃌	𠃌	0.51,0.09,0.98,1.00
97	P	旬	PA	勹	勹	0.03,0.00,0.97,1.00
98	G	賣	GWLC	士	士	0.17,0.00,0.72,0.24
99	O	他	OPD	亻	亻	0.00,0.04,0.33,0.98
100	J	空	JCM	宀	宀	0.02,0.00,0.98,0.46
)TSV";
